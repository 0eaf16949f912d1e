#pragma once
// "Gerar": a listed document numbered from the branch's counters when asked, its note built,
// stored in its `LoteEnvioNFE` record with status "1", linked to the document and written to
// the branch's folder. Windowless: the desk holds the values and shows the result.
#include "nfe/geracao/ValidacaoDaNota.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/xml/ConstrutorNfe.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>

namespace db {
class Connection;
}

namespace nfe {

// What the desk holds between commands and the generation reads and moves.
struct BalcaoDaNota {
    bool NFCe = false;
    QString Filial;                // the branch code typed (edtFilial)
    qint64 ContadorDaFilial = 0;   // "Primeira nota" from the branch (or the workstation)
    qint64 ContadorDaSerie = 0;    // NumeraçãoPorSérie of the row's series; 0 when none
    qint64 ContadorSCAN = 0;
    QString SerieSCAN;
    QString TipoEmissao = QStringLiteral("1");
    QString JustificativaContingencia;
    QDateTime DataHoraContingencia;
    bool NumerarNotas = false;        // "Numerar notas"
    bool NumeracaoPorEstacao = false; // GravarNumeracaoNFPorEstacao other than "N"
    QString PastaDaGeracao;           // DiretórioNãoAssinadas20, or DiretórioNãoAssinadosNFCe
    QTimeZone Fuso = QTimeZone::systemTimeZone();
};

// The selected row of the list, as the step reads it.
struct LinhaDaLista {
    qint64 NUMINT = 0;
    qint64 NUMDOC = 0;
    QString SERDOC;
    QString Tabela = QStringLiteral("DOCREC");
    QString Tipo;
    bool ComplementoRetornoDeVenda = false;
    QVariant StatusInterno;
    QString Contigencia; // as listed
};

// The refusal of a step the record's status does not allow.
extern const char *const kGeracaoNaoPermitida;

// The calls the generation makes outside the database; tests put failures in them.
struct ChamadasDaGeracao {
    std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> Montar;
    // none: the text is stored as built
    std::function<ResultadoDaPreparacao(const QString &xml)> Preparar;
    // The workstation's "PrimeiraNFE" (numbering per workstation).
    std::function<void(qint64)> GravarPrimeiraNFE;
    // Just before the record's commit.
    std::function<void()> AntesDoCommit;
    // Whether another document of the branch and series already holds a number (a disabled
    // one included); a counter that stands on it moves past it. None: no such check.
    std::function<bool(db::Connection &, const QString &filial, const QString &serie, qint64 numero)> NumeroUsado;
    // The number given stays with the document when the builder refuses the note (its data
    // checks), as a first commit of its own; any later failure still undoes everything.
    bool NumeroFicaAposRecusa = false;
};

// The builder with the checks run where it has read the document and its items.
std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> MontadorComValidacao(const ContextoDaValidacao &contexto);

struct ResultadoDaGeracao {
    qint64 Numero = 0;         // the document's number
    qint64 IdDadosNfe = 0;     // its record
    QString Arquivo;           // the file written
    QByteArray Xml;            // as the builder made it
    QStringList Painel;        // the lines of both result panes
};

// Raised when the component refused the prepared text: the panes show `Painel` first.
class ERecusaDaPreparacao : public std::runtime_error {
public:
    ERecusaDaPreparacao(const QString &mensagem, QStringList painel)
        : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem), Painel(std::move(painel)) {}
    QString Mensagem;
    QStringList Painel;
};

// Whether the row may be generated: status below 4 or 9; outside contingency also a mark
// "N" or none; numbered or to be numbered.
bool GeracaoPermitida(const LinhaDaLista &linha, bool numerarNotas, bool contingencia);

// The whole step on the company connection `empresa`: the numbering in a first transaction, the
// record, link and file in a second. Raises EErro with the operator's message; whatever fails
// after the first commit leaves the record, the link and the file as they were.
ResultadoDaGeracao GerarNota(db::Connection &empresa, BalcaoDaNota &balcao, const LinhaDaLista &linha, bool contingencia,
                             const ChamadasDaGeracao &chamadas);

} // namespace nfe
