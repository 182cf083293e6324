// Engine.IO peers that break the rules on purpose, on the plain WebSocket library.
//   node raw_peer.js client-silent URL   : opens the socket, never sends the namespace connect
//   node raw_peer.js client-nopong URL   : connects the namespace, never answers a ping
//   node raw_peer.js server-silent       : accepts the namespace, never pings
//   node raw_peer.js server-oversize     : announces maxPayload 64, then sends a 200-byte event
// Prints JSON lines: {"type":"listening","port":N}, {"type":"frame","text":...}, {"type":"closed"}.
const WebSocket = require("ws");

const mode = process.argv[2];
const say = (line) => process.stdout.write(JSON.stringify(line) + "\n");

if (mode.startsWith("client-")) {
  const socket = new WebSocket(process.argv[3]);
  socket.on("message", (data) => {
    const text = data.toString();
    say({ type: "frame", text });
    if (text.startsWith("0") && mode === "client-nopong") socket.send("40");
  });
  socket.on("close", () => {
    say({ type: "closed" });
    process.exit(0);
  });
  socket.on("error", () => {});
} else {
  const server = new WebSocket.Server({ host: "127.0.0.1", port: 0 }, () =>
    say({ type: "listening", port: server.address().port }));
  server.on("connection", (socket) => {
    const maxPayload = mode === "server-oversize" ? 64 : 100000;
    socket.send("0" + JSON.stringify({ sid: "raw", upgrades: [], pingInterval: 100, pingTimeout: 100, maxPayload }));
    socket.on("message", (data) => {
      const text = data.toString();
      say({ type: "frame", text });
      if (text.startsWith("40")) {
        socket.send('40{"sid":"raw-sio"}');
        if (mode === "server-oversize") socket.send('42["big","' + "x".repeat(200) + '"]');
      }
    });
    socket.on("close", () => say({ type: "closed" }));
  });
}
process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
