// A tiny static server for the web build: serves one folder on 127.0.0.1 only.
//   node web/serve.mjs [--port N] [--dir build-web/site] [--log]
// --log prints a line a request: "GET /index.html 200 br 123456" (the bytes of the body sent).
// Every file is sent with its type, compressed when the browser takes it (brotli, else gzip), and
// with a validator and no-cache: a new build shows on the next reload, and asking again for a file
// the browser holds costs a 304, not a download (the service worker keeps its own copy for
// offline play).
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const port = Number(option('--port', '8080'));
const root = resolve(option('--dir', 'build-web/site'));
const log = args.includes('--log');
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: --port wants a number from 0 to 65535, not ${option('--port')}`);
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
};

// Pictures are compressed already.
const compressible = new Set(['.html', '.js', '.webmanifest', '.json', '.wasm', '.css', '.svg']);
// Each file's bytes, validator and compressed forms, kept while the file stays the same.
const kept = new Map();
const prepared = async (file, info) => {
  const key = file + ':' + info.mtimeMs + ':' + info.size;
  if (kept.has(key)) return kept.get(key);
  const body = await readFile(file);
  const entry = {body, tag: createHash('sha256').update(body).digest('base64url').slice(0, 22), forms: {}};
  if (compressible.has(extname(file))) {
    entry.forms.br = brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 9}});
    entry.forms.gzip = gzipSync(body, {level: 9});
  }
  kept.set(key, entry);
  return entry;
};
const encodingFor = (req, entry) => {
  const accepted = String(req.headers['accept-encoding'] || '');
  for (const name of ['br', 'gzip']) {
    if (entry.forms[name] && new RegExp('(^|[ ,])' + name + '($|[ ,;])').test(accepted)) return name;
  }
  return '';
};

const server = createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end('bad address');
    return;
  }
  // Only files inside the folder: a path that climbs out is not found.
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(404).end('not found');
    return;
  }
  try {
    const info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
    const entry = await prepared(file, info);
    const encoding = encodingFor(req, entry);
    const body = encoding ? entry.forms[encoding] : entry.body;
    // One validator for each form, so a cache never mixes them up.
    const tag = '"' + entry.tag + (encoding ? '-' + encoding : '') + '"';
    const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream',
                     'Cache-Control': 'no-cache', 'ETag': tag};
    if (Object.keys(entry.forms).length) headers['Vary'] = 'Accept-Encoding';
    const wanted = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (wanted.includes(tag)) {
      res.writeHead(304, headers).end();
      if (log) console.log(`${req.method} ${path} 304 - 0`);
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (log) console.log(`${req.method} ${path} 200 ${encoding || '-'} ${req.method === 'HEAD' ? 0 : body.length}`);
  } catch {
    res.writeHead(404).end('not found');
  }
});
server.on('error', (e) => {
  console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
