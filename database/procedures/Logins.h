#pragma once

namespace database {
void RegistrarProcedimentosDeLogin();
}
