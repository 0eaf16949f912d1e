#pragma once

namespace database {

// The procedure AlterarFechamentoBancario (@Data; null opens the bank movement again): the one
// way an operator's login moves the bank closing date. The caller must be an administrator of
// the database, an operator marked SUPER, or one whose group has the right to the closing's menu
// items; anyone else is refused before anything is written. On PostgreSQL the check and the
// write are the schema's function of the same name, which runs as the parameters' owner.
void RegistrarProcedimentoDoFechamentoBancario();

}
