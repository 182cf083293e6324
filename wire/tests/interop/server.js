// Reference socket.io server for the interop tests. Prints one JSON line per happening on stdout.
//   node server.js [pingInterval] [pingTimeout] [quiet]   (quiet: events are not printed)
// Events it reacts to: "echo" (sent back), "kick" (server disconnect), "die" (process exits).
const http = require("http");
const { Server } = require("socket.io");

const pingInterval = Number(process.argv[2] || 300);
const pingTimeout = Number(process.argv[3] || 200);
const quiet = process.argv[4] === "quiet";
const say = (line) => process.stdout.write(JSON.stringify(line) + "\n");

const httpServer = http.createServer();
const io = new Server(httpServer, { pingInterval, pingTimeout, transports: ["websocket"] });

io.on("connection", (socket) => {
  say({ type: "connect", auth: socket.handshake.auth });
  socket.conn.on("packet", (packet) => {
    if (packet.type === "pong") say({ type: "pong" });
  });
  socket.onAny((name, payload) => {
    if (!quiet) say({ type: "event", name, payload });
    if (name === "echo") socket.emit("echo", payload);
    if (name === "kick") socket.disconnect(true);
    if (name === "die") process.exit(0);
    if (name === "burst") for (let i = 0; i < payload.count; ++i) socket.emit("burst", { i });
  });
  socket.on("disconnect", (reason) => say({ type: "disconnect", reason }));
});

httpServer.listen(0, "127.0.0.1", () => say({ type: "listening", port: httpServer.address().port }));
process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
