#pragma once
// " Gerar DPS" of the national desk without widgets: the invoice's DPS built from its rows, its
// `LoteEnvioNFE` row written at status "1" with the DPS identifier and text and linked to the
// document, in one transaction; the file "<NUMINT>-env-dpsNaoAssinado.xml" written beside its
// name and renamed only after the commit, so a failure leaves neither row nor file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace nfsenacional {

extern const char *const kGeracaoDaDPSNaoPermitida;

struct PedidoDeGeracaoDPS {
    qint64 Numint = 0;
    QString Pasta; // the branch's DiretórioGravaçãoRPS
    // Runs between the document's reading and the writing; the tests run another workstation's
    // generation of the same document there.
    std::function<void()> AntesDeGravar;
};

struct ResultadoDaGeracaoDPS {
    qint64 IdDadosNfe = 0;
    QString IdDps, Arquivo;
    QByteArray Xml;
    QStringList Painel; // the result box's lines
};

// Raises EErro with the operator's message: a missing document or one of another kind, a status
// other than "0", "1", "2", "3" or "9", the builder's refusal (an invoice without items among
// them), another workstation linking the document meanwhile, the file.
ResultadoDaGeracaoDPS GerarDPS(db::Connection &empresa, const PedidoDeGeracaoDPS &pedido);

struct RetornoNFSe;
// An answer of the national system as the database's `RetornoNFSe` reads its text; what the
// call itself knows (whether it went out, what was sent) is kept. An answer without text (none
// came back, or nothing was sent) is returned as it is.
RetornoNFSe LerRespostaPeloBanco(db::Connection &empresa, const RetornoNFSe &resposta);

} // namespace nfsenacional
