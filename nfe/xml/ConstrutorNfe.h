#pragma once
// The text of one NF-e (model 55) or NFC-e (model 65) on layout 4.00, built from a financial
// document (DOCREC or DOCPAG) by ordered group writers over one builder state. The builder
// writes no file and changes no row: it returns the text, or a refusal naming the field or item.
#include "nfe/xml/Decimal.h"
#include "nfe/xml/Registro.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <map>
#include <vector>

namespace db {
class Connection;
}

namespace nfe {

enum class TabelaDoDocumento { DOCREC, DOCPAG };

// What the generation step hands the builder; the number, series and emission type are those it
// has already chosen and committed.
struct PedidoDeXmlNfe {
    db::Connection *Conexao = nullptr; // the company connection the document is read through
    TabelaDoDocumento Tabela = TabelaDoDocumento::DOCREC;
    qint64 Numint = 0;
    // The kind as the desk's list derives it (`TIPO`), which chooses the references and items.
    QString Tipo;
    bool ComplementoRetornoDeVenda = false; // the list's `ComplementoRetornoDeVenda` is "S"
    int Modelo = 55;                        // 55 NF-e, 65 NFC-e
    QString TipoEmissao = QStringLiteral("1");
    // Stand in only where the document's own NUMDOC is null; the series always goes into the key.
    qint64 Numero = 0;
    QString Serie;
    // The time zone whose real offset every date-time is written with: the server's.
    QTimeZone Fuso = QTimeZone::systemTimeZone();
    // When valid, the issue date-time written in `dhEmi` instead of the document's DATAEMI.
    QDateTime Emissao;
    // Contingency (emission types other than "1"): `dhCont` and `xJust`.
    QDateTime DataHoraContingencia;
    QString JustificativaContingencia;
    // The data checks of the generation, run once over the rows the builder read, before its
    // first line; what they raise comes back as the refusal, its text unchanged.
    std::function<void(const Registro &movimento, const std::vector<Registro> &itens)> Validar;
};

struct ResultadoXmlNfe {
    bool Ok() const { return Recusa.isEmpty(); }
    QByteArray Xml;           // UTF-8, no byte-order mark, lines ended by CR LF
    QString Chave;            // the 44 digits of the access key
    QString Chave43;          // its first 43 digits
    int DigitoVerificador = 0;
    qint64 IdDadosNfe20 = 0;  // the document's `ID_DadosNFE20`, 0 when none
    QString Recusa;           // why nothing was built, naming the field or the item
};

// The builder's entry point. Never raises for the document's data: a refusal comes back in
// `Recusa` with an empty text; a database failure comes back there too.
ResultadoXmlNfe MontarXmlNfe(const PedidoDeXmlNfe &pedido);

// The text being written: one line per element or group tag, joined with CR LF at the end.
class LinhasXml {
public:
    // A group tag or a fixed line, as it stands (its leading blanks included).
    void Literal(const QString &linha);
    // `<tag>valor</tag>` at `brancos` blanks, the value escaped (& < > ").
    void Valor(int brancos, const QString &tag, const QString &valor);
    void Abrir(int brancos, const QString &tag);
    void Fechar(int brancos, const QString &tag);
    const QStringList &Linhas() const { return linhas_; }
    // A value as element or attribute text: escaped, control characters as one blank.
    static QString Escapar(const QString &valor);
    QByteArray Texto() const;

private:
    QStringList linhas_;
};

// A refusal of the document's data: the builder stops and returns the message.
class RecusaDoXml : public std::exception {
public:
    explicit RecusaDoXml(QString mensagem) : mensagem_(std::move(mensagem)), bytes_(mensagem_.toUtf8()) {}
    const QString &Mensagem() const { return mensagem_; }
    const char *what() const noexcept override { return bytes_.constData(); }

private:
    QString mensagem_;
    QByteArray bytes_;
};

// The state every group writer shares over one document.
struct EstadoDoConstrutor {
    EstadoDoConstrutor(const PedidoDeXmlNfe &pedido, LinhasXml &xml) : Pedido(pedido), Xml(xml) {}
    const PedidoDeXmlNfe &Pedido;
    LinhasXml &Xml;
    Registro Movimento;              // the document row
    Registro Filial;                 // the issuing branch row
    std::vector<Registro> Itens;     // ordered by the item's key
    std::vector<Registro> Referencias;
    QString NomeDasReferencias;      // which reference query was chosen (NFrefAux, ...)
    // The document's due dates, its own first and then its instalments, in due-date order; and
    // its free fields, in the order they were kept.
    std::vector<Registro> Vencimentos;
    std::vector<Registro> CamposLivres;
    bool NFCe() const { return Pedido.Modelo == 65; }

    // The item being written (the item writers' current row) and its number `nItem`.
    const Registro *Item = nullptr;
    int NumeroDoItem = 0;

    // The document's expenses are still to be placed on an item (the product group's flag),
    // the ICMS group's own expense flag, and the share of expenses placed on the current item.
    bool DespesasPendentes = true;
    // The number of the item that carries the document's freight, insurance and other expenses:
    // the first at the document's ICMS rate (or of CSOSN 500), else the first item.
    int ItemDasDespesas = 1;
    bool DespesaDoICMS = true;
    Decimal ParcelaDeDespesasDoItem;

    // Running totals the item groups feed and the totals group writes, by name (vBC, vICMS,
    // vPIS, ...); a later writer adds names of its own.
    std::map<QString, Decimal> Totais;
    void Somar(const QString &total, const Decimal &valor) { Totais[total] = Totais[total] + valor; }
};

using EscritorDeGrupo = std::function<void(EstadoDoConstrutor &)>;

// Where a writer runs. The document's writers run in order of `Ordem`; the item writers run
// once per item between the `det` lines, in their own order. Registering a name again replaces
// the writer (a later issue's tax groups replace the least ones written here).
struct EscritorRegistrado {
    double Ordem;
    QString Nome;
    EscritorDeGrupo Escrever;
};

namespace ordem {
// The document's groups.
constexpr double Identificacao = 100, Emitente = 200, Destinatario = 300, Entrega = 400,
                 AutXML = 500, Itens = 600, Total = 700, Transporte = 800, Cobranca = 900,
                 Pagamento = 1000, InfAdic = 1100, Exporta = 1200, Compra = 1300;
// The item's groups, inside `det`.
constexpr double Produto = 100, AberturaDoImposto = 200, ICMS = 300, IPI = 400, II = 450,
                 PIS = 500, COFINS = 600, ICMSUFDest = 700, IBSCBS = 800,
                 FechamentoDoImposto = 900, InfAdProd = 1000, VItem = 1100;
}

// The two lists, made on first use with this builder's own writers.
std::vector<EscritorRegistrado> &EscritoresDoDocumento();
std::vector<EscritorRegistrado> &EscritoresDoItem();
void RegistrarEscritorDoDocumento(double ordem, const QString &nome, EscritorDeGrupo escrever);
void RegistrarEscritorDoItem(double ordem, const QString &nome, EscritorDeGrupo escrever);
// Takes a writer out by its name (a later group that replaces several of these).
void RemoverEscritorDoDocumento(const QString &nome);
void RemoverEscritorDoItem(const QString &nome);

// The layout's namespace, the root's `xmlns`.
inline constexpr const char *NamespaceNfe = "http://www.portalfiscal.inf.br/nfe";

} // namespace nfe
