#pragma once
// The number of a CT-e document: taken from the branch's counter by one update that moves it in
// the database and reads it back inside the numbering transaction, so two desks or workstations
// never take one number, and kept in NumeracaoCTe, whose unique key refuses a second CT-e of one
// branch, model, series and number.
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace cte {

struct PedidoDeNumeracao {
    QString Filial;
    qint64 Numint = 0;
    QString TipoEmissao = QStringLiteral("1"); // "3": the contingency (SCAN) counter and series
    QString SerieSCAN;
    bool NumerarNotas = true;           // "Numerar notas": a document without number takes one
    bool NumeracaoPorEstacao = false;   // PARFN.GravarNumeracaoNFPorEstacao other than "N"
    qint64 PrimeiraNFE = 0;             // the workstation's next number in that mode
    std::function<void()> AntesDoCommit; // run with the number taken, before the commit (tests hold it there)
};

struct ResultadoDaNumeracao {
    qint64 Numero = 0;
    QString Serie;          // as the key takes it: "0" for none
    bool Numerado = false;  // taken now (else the document's own)
};

// In its own transaction on `empresa`: the document's number (taken when it has none), the
// contingency series for type "3", and its row of NumeracaoCTe. Raises EErro with the operator's
// message; nothing stays of a step that failed. A step the server undoes because another
// workstation numbered from the same counter at that moment runs again, in its own transaction
// only, from the counter that workstation committed. The SCAN counter is the branch's in either mode;
// with numbering per workstation the normal number is `PrimeiraNFE`, and the caller writes the
// next one back.
ResultadoDaNumeracao NumerarCTe(db::Connection &empresa, const PedidoDeNumeracao &pedido);

} // namespace cte
