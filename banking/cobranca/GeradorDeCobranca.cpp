/*
 * Turns a batch of an account's receivables into the text file for the bank, by running a report
 * model over named datasets and exporting the result. The plain file feeds the model straight from
 * three queries, for header, detail and trailer; the booklet also builds in-memory rows for
 * customers and their lines, joined by a filter on the master's current row. Both register
 * datasets under "frp" names and give them the short aliases that the model's expressions use, so
 * names, aliases and the built-in model must agree. Report errors leave as EErro.
 */
#include "banking/cobranca/GeradorDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "banking/cobranca/Carne.h"
#include "banking/cobranca/DigitoDoBanco.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/TextExporter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Rows kept in memory, for the booklet's datasets the database has no statement for; a filter
// walks only the rows it keeps (the lines of the customer the master band is on).
class TLinhasDoCarne final : public report::ReportDataset {
public:
    // Each row added to Linhas must hold its values in the order of these names, because a field
    // is found by its position. A row that is too short reads as null for the missing columns.
    TLinhasDoCarne(const QString &nome, QStringList campos) : report::ReportDataset(nome), campos_(std::move(campos)) {}
    std::vector<QVariantList> Linhas;
    std::function<bool(const QVariantList &)> Filtro;

    void first() override
    {
        // Position 0 may be a row the filter refuses, so both first() and next() end with pular(),
        // which leaves the cursor on an accepted row or at the end.
        atual_ = 0;
        pular();
    }
    void next() override
    {
        ++atual_;
        pular();
    }
    bool eof() const override { return atual_ >= Linhas.size(); }
    bool isEmpty() const override
    {
        // Looks at the rows themselves and not at the cursor, so asking does not move it. With a
        // filter that depends on a master, the answer changes as the master moves.
        return std::none_of(Linhas.begin(), Linhas.end(), [this](const QVariantList &l) { return !Filtro || Filtro(l); });
    }
    bool fieldValue(const QString &campo, QVariant &valor) const override
    {
        // False means that the name is unknown; a known field past the last row is still found,
        // with a null value.
        const int i = Indice(campo);
        if (i < 0)
            return false;
        valor = eof() ? QVariant() : Linhas[atual_].value(i);
        return true;
    }
    QStringList fieldNames() const override { return campos_; }
    int Indice(const QString &campo) const
    {
        for (int i = 0; i < campos_.size(); ++i)
            if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Points into Linhas, so it holds only until the rows are changed or the cursor moves; null
    // past the end.
    const QVariantList *Atual() const { return eof() ? nullptr : &Linhas[atual_]; }

private:
    void pular()
    {
        // With rows of customers A, A, B and a filter that accepts B, first() starts at 0 and
        // stops at 2; the next() after it reaches 3, the end. The end is tested before the filter,
        // which would otherwise read beyond the rows.
        while (Filtro && !eof() && !Filtro(Linhas[atual_]))
            ++atual_;
    }
    QStringList campos_;
    size_t atual_ = 0;
};

// "DigitoNossoNumero": the bank number's check digit of the detail row the file is on, its
// receivable's key as the number (`numint`, `Digito`), as the database's DigitoNossoNumero gives it.
class TDigitoDoRegistro final : public report::ReportDataset {
public:
    // Keeps a reference to the detail dataset, which must therefore outlive this object.
    explicit TDigitoDoRegistro(db::Dataset &registro) : report::ReportDataset(QStringLiteral("frpDigitoNossoNumero")), registro_(registro) {}
    // Acts as a dataset of one row: first() makes it available when the detail stands on a record,
    // and next() ends it. Until first() is called it is at its end.
    void first() override { fim_ = !registro_.isActive() || registro_.eof(); }
    void next() override { fim_ = true; }
    bool eof() const override { return fim_; }
    bool isEmpty() const override { return !registro_.isActive() || registro_.isEmpty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override
    {
        // The value comes from the detail's current row at the moment of asking and does not look
        // at fim_, so the digit follows the detail band even when nobody moves this dataset. Off a
        // record the fields still exist, with null values.
        const bool ativo = registro_.isActive() && !registro_.eof();
        const qint64 chave = ativo ? registro_.fieldByName(QStringLiteral("Chave")).value().toLongLong() : 0;
        if (campo.compare(QLatin1String("numint"), Qt::CaseInsensitive) == 0)
            valor = ativo ? QVariant(chave) : QVariant();
        else if (campo.compare(QLatin1String("Digito"), Qt::CaseInsensitive) == 0 || campo.compare(QLatin1String("DigitoNossoNumero"), Qt::CaseInsensitive) == 0)
            valor = ativo ? QVariant(CalcularDigitoNossoNumero(QString::number(chave))) : QVariant();
        else
            return false;
        return true;
    }
    QStringList fieldNames() const override { return {QStringLiteral("numint"), QStringLiteral("Digito")}; }

private:
    db::Dataset &registro_;
    bool fim_ = true;
};

// Gives the names in field order, the same order ValoresDe uses, so a position found in one list
// is valid in the other.
QStringList CamposDe(const db::Dataset &d)
{
    QStringList campos;
    for (int i = 0; i < d.fieldCount(); ++i)
        campos << d.field(i).fieldName();
    return campos;
}

QVariantList ValoresDe(const db::Dataset &d)
{
    QVariantList valores;
    for (int i = 0; i < d.fieldCount(); ++i)
        valores << d.field(i).value();
    return valores;
}

// The report's text, as the bank reads it: CR LF after every line, no page breaks.
void Exportar(report::Report &relatorio, const QString &caminho)
{
    // Translates the report library's errors, so that callers see the same exception type for a
    // failed report as for a missing model.
    try {
        if (!relatorio.prepare())
            throw EErro(QString::fromUtf8("O arquivo de cobrança não foi gerado"));
        report::TextExportOptions opcoes;
        opcoes.pageBreaks = false;
        report::TextExporter(opcoes).exportToFile(relatorio.prepared(), caminho);
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

}

// Builds the starting model in memory and returns it serialized. The bands are tied to datasets by
// their "frp" names while the expressions use the aliases Header, Registro, Trailler and so on; a
// report that loads this model has to define both. The booklet variant swaps the single detail
// band for a customer band with its lines beneath.
QByteArray ModeloPadraoDeCobranca(bool carne)
{
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(10);
    // one character of the font at scale 1: a band's height is one line of the file
    constexpr double kLinha = 15.24;
    constexpr double kLargura = 1800;
    double topo = 0;
    // Adds one band with a single memo that fills it. An empty `dados` leaves the band without a
    // dataset, as the title and the summary are.
    const auto banda = [&](report::BandType tipo, const QString &nome, const QString &dados, const QString &texto) {
        report::Band &b = p.addBand(tipo, nome, QRectF(0, topo, kLargura, kLinha));
        b.addMemo(QStringLiteral("mem") + nome, QRectF(0, 0, kLargura, kLinha), texto).setFont(mono);
        if (!dados.isEmpty())
            b.setDataset(dados);
        // Spaces the bands two line heights apart on the design page, with tops at 0, 30.48, 60.96
        // and so on, so that none overlaps the next.
        topo += kLinha * 2;
    };
    // record kind 0, 1 and 9 at the start of each line, as the banks' layouts begin
    banda(report::BandType::ReportTitle, QStringLiteral("Header"), QString(),
          QString::fromUtf8("0[PADRIGHT(COPY([Header.\"Razão social da empresa\"], 1, 30), 30, ' ')]"
                            "[PADLEFT([Header.\"CNPJ da empresa\"], 14, '0')]"
                            "[PADLEFT([Header.\"Agência\"], 6, '0')][PADLEFT([Header.\"Conta corrente\"], 12, '0')]"
                            "[FORMATDATETIME('ddmmyy', [Header.\"Data da gravação\"])]"
                            "[PADLEFT(STR([Header.\"Sequencial de geração\"]), 6, '0')]"));
    if (carne) {
        banda(report::BandType::MasterData, QStringLiteral("Cliente"), QStringLiteral("frpRegistro10"),
              QString::fromUtf8("1[PADLEFT([Registro10.\"CNPJCPF\"], 14, '0')][PADRIGHT(COPY([Registro10.\"Nomedosacado\"], 1, 40), 40, ' ')]"
                                "[PADLEFT(STR(ROUND([Registro10.\"Total das Parcelas\"] * 100)), 13, '0')]"));
        // The line arrives already composed from MontarCarne, and the rows of frpRegistro12 are
        // limited to the customer of the band above by the filter that EscreverCarneDeCobranca
        // sets.
        banda(report::BandType::DetailData, QStringLiteral("Parcelas"), QStringLiteral("frpRegistro12"),
              QStringLiteral("[Registro12.\"LINHA\"]"));
    } else {
        // Amounts are written in cents without a separator: 1234.56 becomes 123456 and, padded to
        // 13 places, "0000000123456". ROUND removes the fraction that the multiplication may
        // leave, which would otherwise end up in the text.
        banda(report::BandType::MasterData, QStringLiteral("Detalhe"), QStringLiteral("frpRegistro"),
              QString::fromUtf8("1[PADLEFT([Registro.\"CodigoCarteira\"], 1, '0')][PADLEFT([Registro.\"NumeroCarteira\"], 3, '0')]"
                                "[PADLEFT(STR([Registro.\"Chave\"]), 10, '0')][DigitoNossoNumero.\"Digito\"]"
                                "[FORMATDATETIME('ddmmyy', [Registro.\"Vencimento\"])]"
                                "[PADLEFT(STR(ROUND([Registro.\"Valor\"] * 100)), 13, '0')]"
                                "[PADLEFT([Registro.\"CNPJ ou CPF do sacado\"], 14, '0')]"
                                "[PADRIGHT(COPY([Registro.\"Nome do sacado\"], 1, 40), 40, ' ')]"));
    }
    banda(report::BandType::ReportSummary, QStringLiteral("Trailler"), QString(),
          QStringLiteral("9[PADLEFT(STR([Trailler.\"Total de registros\"]), 6, '0')]"
                         "[PADLEFT(STR(ROUND([Trailler.\"Valor total\"] * 100)), 13, '0')][Trailler.\"Sequencial\"]"));
    r.setFileName(carne ? QString::fromUtf8("Modelo de cobrança Carne ") : QString::fromUtf8("Modelo de cobrança"));
    return ModeloDoRelatorio(r);
}

std::unique_ptr<report::ReportDataset> DigitoNossoNumeroDoRegistro(db::Dataset &registro)
{
    return std::make_unique<TDigitoDoRegistro>(registro);
}

// Passes the computed totals through a select without a table, which gives the report a one-row
// dataset with the column names its expressions expect. The casts fix the column types, since the
// parameters are the only source of the values. The dataset is left open for the caller.
void AbrirTraillerDaConta(db::Dataset &trailler, db::Connection &conexao, int conta, const QDateTime &datager, int carteira)
{
    const TTotaisDoLote totais = TotaisDoLote(conexao, conta, datager, carteira);
    trailler.setConnection(&conexao);
    trailler.setSql(QStringLiteral("select cast(:N as int) as \"Total de registros\", cast(:V as numeric(15,2)) as \"Valor total\", "
                                   "cast(:S as varchar(6)) as \"Sequencial\""));
    trailler.paramByName(QStringLiteral("N")).setValue(totais.Registros);
    trailler.paramByName(QStringLiteral("V")).setValue(totais.Valor);
    trailler.paramByName(QStringLiteral("S")).setValue(SequencialDoTrailler(totais.Registros));
    trailler.open();
}

void EscreverArquivoDeCobranca(db::Connection &conexao, int conta, const QDateTime &datager, const QByteArray &modelo,
                               const QString &caminho, int carteira)
{
    // Checked before the first query, so an account without a model fails at once and no file is
    // touched.
    if (modelo.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("O modelo do arquivo de cobrança da conta %1 não foi definido").arg(conta));
    db::Dataset header{QStringLiteral("Header")}, registro{QStringLiteral("Registro")}, trailler{QStringLiteral("Trailler")};
    // The three datasets take the same account, `datager` and portfolio; were one to differ, the
    // trailer's count and sum would no longer describe the detail lines.
    AbrirHeaderDaConta(header, conexao, conta, datager, carteira);
    AbrirRegistroDaConta(registro, conexao, conta, datager, carteira);
    AbrirTraillerDaConta(trailler, conexao, conta, datager, carteira);
    // Declared after the datasets it reads, so it is destroyed before them.
    report::Report relatorio;
    relatorio.addDataset(QStringLiteral("frpCampos"), header);
    relatorio.addDataset(QStringLiteral("frpRegistro"), registro);
    relatorio.addDataset(QStringLiteral("frpTrailler"), trailler);
    relatorio.addDataset(DigitoNossoNumeroDoRegistro(registro));
    relatorio.setDatasetAlias(QStringLiteral("Header"), QStringLiteral("frpCampos"));
    relatorio.setDatasetAlias(QStringLiteral("Registro"), QStringLiteral("frpRegistro"));
    relatorio.setDatasetAlias(QStringLiteral("Trailler"), QStringLiteral("frpTrailler"));
    relatorio.setDatasetAlias(QStringLiteral("DigitoNossoNumero"), QStringLiteral("frpDigitoNossoNumero"));
    CarregarModeloNoRelatorio(modelo, relatorio);
    Exportar(relatorio, caminho);
}

// Works in stages: the pieces are composed, the three queries opened, the customers grouped and
// totalled, then put in the pieces' order, and last the report is run over them.
void EscreverCarneDeCobranca(db::Connection &conexao, int conta, const QDateTime &datager, const QByteArray &modelo,
                             const QString &caminho)
{
    if (modelo.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("O modelo do carnê da conta %1 não foi definido").arg(conta));
    db::Dataset dadosDaConta;
    dadosDaConta.setConnection(&conexao);
    // Identificacao must stay the first column: it is read by position for MontarCarne, and the
    // loop that copies the branch's address into the header starts at 1 to leave it out. The left
    // join keeps the account's row when it has no branch.
    dadosDaConta.setSql(QStringLiteral("select c.Identificacao, fil.ENDERECO, fil.CIDADE, fil.ESTADO, fil.CEP, fil.NUMERO, fil.COMPLEMENT, "
                                       "fil.BAIRRO from CONTA c left join FILIAL fil on fil.FILIAL = c.FILIAL where c.CODCONTA = :C"));
    dadosDaConta.paramByName(QStringLiteral("C")).setValue(conta);
    dadosDaConta.open();
    // the pieces first: a refusal leaves nothing half written
    const TCarne carne = MontarCarne(ParcelasDoLote(conexao, conta, datager), dadosDaConta.field(0).asString().trimmed());

    db::Dataset header{QStringLiteral("Header")}, registro{QStringLiteral("Registro")}, trailler{QStringLiteral("Trailler")};
    AbrirHeaderDaConta(header, conexao, conta, datager);
    AbrirRegistroDaConta(registro, conexao, conta, datager);
    AbrirTraillerDaConta(trailler, conexao, conta, datager);

    // The header is copied to memory because extra columns have to be added to it. Names and
    // values must be appended in pairs, or the later fields would show each other's values.
    QStringList camposDoHeader = CamposDe(header);
    QVariantList valoresDoHeader = ValoresDe(header);
    for (int i = 1; i < dadosDaConta.fieldCount(); ++i) {
        camposDoHeader << dadosDaConta.field(i).fieldName().toUpper();
        valoresDoHeader << dadosDaConta.field(i).value();
    }
    camposDoHeader << QStringLiteral("PARCELAS");
    valoresDoHeader << carne.Parcelas;
    auto cabecalho = std::make_unique<TLinhasDoCarne>(QStringLiteral("frpCampos"), camposDoHeader);
    cabecalho->Linhas.push_back(valoresDoHeader);

    // one booklet per customer, from the customer's first receivable: its branch, its address
    const QStringList proprios{QStringLiteral("Valor"), QString::fromUtf8("Número do documento"), QString::fromUtf8("Série do documento"),
                               QString::fromUtf8("Código do documento"), QString::fromUtf8("Emissão"), QStringLiteral("Vencimento"),
                               QStringLiteral("Chave"), QString::fromUtf8("Histórico")};
    // The query's columns come first and the three extra ones after them, so positions found here
    // are also valid in a plain row of `registro`.
    QStringList camposDoCliente = CamposDe(registro);
    camposDoCliente << QStringLiteral("Nomedosacado") << QStringLiteral("CNPJCPF") << QStringLiteral("Total das Parcelas");
    auto clientes = std::make_unique<TLinhasDoCarne>(QStringLiteral("frpRegistro10"), camposDoCliente);
    const int documento = camposDoCliente.indexOf(QString::fromUtf8("CNPJ ou CPF do sacado"));
    const int nome = camposDoCliente.indexOf(QStringLiteral("Nome do sacado"));
    const int valor = camposDoCliente.indexOf(QStringLiteral("Valor"));
    std::vector<std::pair<QString, double>> totais;
    for (registro.first(); !registro.eof(); registro.next()) {
        const QVariantList linha = ValoresDe(registro);
        const QString cliente = linha.value(documento).toString();
        // Rows A 100.00, B 50.00 and A 25.50 leave two customers, A with 125.50 and B with 50.00.
        // Only the first row of a customer goes on to create its booklet row; later ones just add
        // to the sum.
        auto total = std::find_if(totais.begin(), totais.end(), [&](const auto &t) { return t.first == cliente; });
        if (total != totais.end()) {
            total->second += linha.value(valor).toDouble();
            continue;
        }
        totais.emplace_back(cliente, linha.value(valor).toDouble());
        QVariantList doCliente = linha;
        // These columns belong to one receivable and would mislead on a row that stands for
        // several, so they are emptied. The columns remain, to keep the positions.
        for (const QString &p : proprios)
            if (const int i = camposDoCliente.indexOf(p); i >= 0)
                doCliente[i] = QVariant();
        // Same order as the three names added to camposDoCliente. The total stays null for now, as
        // it is not complete until the last receivable has been read.
        doCliente << linha.value(nome) << cliente << QVariant();
        clientes->Linhas.push_back(doCliente);
    }
    // in the booklet's order: customers as they first appear among the pieces
    std::vector<QVariantList> ordenados;
    // Walks the pieces to get the order and takes each customer at its first piece. A customer
    // that has no piece is left out of the result.
    for (const TLinhaDoCarne &l : carne.Linhas)
        for (QVariantList &c : clientes->Linhas)
            if (!c.isEmpty() && c.value(documento).toString() == l.CNPJCPF) {
                // Always found, since each customer row was created together with its entry in
                // `totais`, under the same text.
                const auto total = std::find_if(totais.begin(), totais.end(), [&](const auto &t) { return t.first == l.CNPJCPF; });
                // Adding doubles can leave a tail: 0.1 + 0.2 gives 0.30000000000000004, which
                // rounds to 30 cents and back to 0.3. The last column is the one left null for the
                // total.
                c.last() = std::round(total->second * 100.0) / 100.0;
                ordenados.push_back(c);
                // An emptied row marks the customer as taken, so its further pieces do not add it
                // a second time.
                c.clear();
            }
    clientes->Linhas = std::move(ordenados);

    auto linhas = std::make_unique<TLinhasDoCarne>(QStringLiteral("frpRegistro12"), QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("LINHA")});
    for (const TLinhaDoCarne &l : carne.Linhas)
        linhas->Linhas.push_back({l.CNPJCPF, l.Linha});
    // Taken before the move into the report below; moving the unique_ptr hands over ownership and
    // leaves the object where it is, so the pointer remains good while the report keeps its
    // datasets.
    const TLinhasDoCarne *mestre = clientes.get();
    const int cnpjDoMestre = camposDoCliente.indexOf(QStringLiteral("CNPJCPF"));
    // Evaluated afresh on each step, so the same rows serve one customer after another as the
    // master advances. With the master past its end no line is accepted.
    linhas->Filtro = [mestre, cnpjDoMestre](const QVariantList &l) {
        const QVariantList *atual = mestre->Atual();
        return atual && atual->value(cnpjDoMestre).toString() == l.value(0).toString();
    };

    report::Report relatorio;
    relatorio.addDataset(std::move(cabecalho));
    relatorio.addDataset(QStringLiteral("frpRegistro"), registro);
    relatorio.addDataset(QStringLiteral("frpTrailler"), trailler);
    relatorio.addDataset(std::move(clientes));
    relatorio.addDataset(std::move(linhas));
    // as the designer offers it: the digit of the receivable the detail rows stand on
    relatorio.addDataset(DigitoNossoNumeroDoRegistro(registro));
    relatorio.setDatasetAlias(QStringLiteral("DigitoNossoNumero"), QStringLiteral("frpDigitoNossoNumero"));
    relatorio.setDatasetAlias(QStringLiteral("Header"), QStringLiteral("frpCampos"));
    relatorio.setDatasetAlias(QStringLiteral("Registro"), QStringLiteral("frpRegistro"));
    relatorio.setDatasetAlias(QStringLiteral("Trailler"), QStringLiteral("frpTrailler"));
    relatorio.setDatasetAlias(QStringLiteral("Registro10"), QStringLiteral("frpRegistro10"));
    relatorio.setDatasetAlias(QStringLiteral("Registro12"), QStringLiteral("frpRegistro12"));
    CarregarModeloNoRelatorio(modelo, relatorio);
    Exportar(relatorio, caminho);
}
