// A static server for the browser build, on the loopback address only: node serve.mjs DIR PORT.
// Sends the right types (the browser compiles .wasm while it downloads only as application/wasm)
// and compresses with gzip for browsers that accept it, as a web host would. PORT 0 picks a free
// port; the first line printed is the address.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const [root, port = "8080"] = process.argv.slice(2);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};
const compressed = new Map();  // path -> gzip of the file, made again when the file changes

const server = createServer(async (request, response) => {
  let path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (!file.startsWith(normalize(root) + sep)) {
    response.writeHead(403).end();
    return;
  }
  let body, info;
  try {
    info = await stat(file);
    body = await readFile(file);
  } catch {
    response.writeHead(404).end("not found");
    return;
  }
  const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
  if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
    const version = `${info.mtimeMs} ${body.length}`;
    if (compressed.get(file)?.version !== version) compressed.set(file, { version, gzip: gzipSync(body, { level: 9 }) });
    body = compressed.get(file).gzip;
    headers["Content-Encoding"] = "gzip";
  }
  headers["Content-Length"] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === "HEAD" ? undefined : body);
});
server.listen(Number(port), "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
