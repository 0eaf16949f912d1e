#pragma once
// "Gerar" of the CT-e desk without widgets: the document numbered in its own transaction (a
// number taken stays with it), then its text built, its `LoteEnvioNFE` row written at status "1"
// and linked, and its file "<key>-cte.xml" written beside its name and renamed only after the
// commit, so a failure leaves neither row nor file.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace cte {

extern const char *const kGeracaoDoCTeNaoPermitida;

struct PedidoDeGeracaoCTe {
    QString Filial;
    qint64 Numint = 0;
    QString TipoEmissao = QStringLiteral("1"); // "1" by "Gerar"; "2", "3", "5" by the contingency step
    bool Contingencia = false;                 // called by the contingency step
    QString SerieSCAN;
    bool NumerarNotas = false;
    bool NumeracaoPorEstacao = false;
    qint64 PrimeiraNFE = 0;
    QString PastaDaGeracao;                    // DiretórioNãoAssinadas20
    QString cCT;                               // empty: drawn
    // The contingency step's justification and moment, kept on the row it writes.
    QString JustificativaContingencia;
    QDateTime DataContingencia;
    // With numbering per workstation: the next number, once the one taken is committed and before
    // the build, so a build that fails leaves the workstation on the next number.
    std::function<void(qint64 proximo)> GravarPrimeiraNFE;
};

struct ResultadoDaGeracaoCTe {
    qint64 Numero = 0;
    bool Numerado = false; // the number was taken now
    qint64 IdDadosNfe = 0;
    QString Chave, Arquivo;
    QByteArray Xml;
    QStringList Painel;
};

// The mark a generation writes: 'S' for FS ("2"), '3' SCAN, '5' FS-DA, 'N' otherwise.
QString MarcaDeContingencia(const QString &tipoEmissao);

// Raises EErro with the operator's message: the record's status (4 to 8), a marked document
// outside the contingency step, a document without number while "Numerar notas" is off, the
// builder's refusal, the file.
ResultadoDaGeracaoCTe GerarCTe(db::Connection &empresa, const PedidoDeGeracaoCTe &pedido);

} // namespace cte
