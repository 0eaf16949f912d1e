#pragma once
// Tables copied from another database of this system: the transfer mode of the import window
// (one dictionary table at a time into the tables it finds) and "Transferência de outro banco de
// dados" (every dictionary table into a new company database). Both read the origin only, bind
// every value and keep the origin's identity values.
#include "dbtools/importacao/Importacao.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace dbtools {

// Opens the origin and makes its session read only. The program's own database is refused as
// an origin: copying a database onto itself would first empty what it copies.
void AbrirOrigem(db::Connection &origem, const QString &conexao, const std::vector<const db::Connection *> &destinos);

// The dictionary's tables with the ones others point to first (by the destination's foreign
// keys); a cycle keeps the dictionary's order.
std::vector<const TInfoTabelaDicionario *> OrdenarPelasChaves(const db::Connection &destino,
                                                              const std::vector<const TInfoTabelaDicionario *> &tabelas);

// The transfer mode's copy of one table: the destination prepared (one row removed, two refused),
// each origin row one insert of its non-null values. A refused insert is listed with its
// statement and the next row follows; a value of the former DOS version (a double kept as eight
// characters, a filled VCTOS) is listed under its field and stops the table; the origin's columns
// the destination lacks are listed once. The table's rows are one transaction, committed also
// when the table stops, so what was copied stays, as it would row by row.
struct TResultadoDaCopia {
    int Copiadas = 0;
    int Recusadas = 0;
};
TResultadoDaCopia ImportarTabela(db::Connection &origem, db::Connection &destino, const TInfoTabelaDicionario &tabela,
                                 const TAndamentoDaImportacao &andamento);

// The tables of this installation alone (the program's open connections), never copied.
const QStringList &TabelasNaoCopiadas();
// The tables a new company database at this revision brings its own rows in; the copy replaces
// them by the origin's, and refuses a destination holding rows anywhere else.
const QStringList &TabelasDoBancoNovo();
// The destination's dictionary tables outside TabelasDoBancoNovo() that hold rows.
QStringList TabelasComLinhas(db::Connection &destino);

struct TResultadoDaTransferencia {
    bool Cancelada = false;
    int TabelasComErro = 0;
};
// "Transferência de outro banco de dados": refused before anything when the destination is not a
// new company database; then every dictionary table the origin
// has, parents first, in a transaction of its own: the destination's rows replaced only when the
// origin has rows, each row one full insert (its identity value and every non-null value of the
// origin, which win over the destination's defaults). A refused row is one occurrence; a table
// that fails is one occurrence and counted. A cancel lets the table under way finish.
TResultadoDaTransferencia TransferirTabelas(db::Connection &origem, db::Connection &destino, const TAndamentoDaImportacao &andamento);
QString FaseFinalDaTransferencia(const TResultadoDaTransferencia &resultado);

}
