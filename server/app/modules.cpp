#include "server/app/server_app.hpp"

namespace corvanta::server {

void RegisterModules(ServerApp& app) {
  // Social, economy and services modules add their registration calls here, e.g.
  //   RegisterSocial(app);
  (void)app;
}

}  // namespace corvanta::server
