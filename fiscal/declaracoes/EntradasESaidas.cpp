/*
 * Builds the entry and exit document reports from one set of SQL templates and one layout routine,
 * varied by two flags: the side and whether items are listed. The options window opens the
 * document statement without rows to learn its columns, then creates the preview. The preview's
 * constructor draws the bands, and Calcular later supplies the datasets they name. Documents are
 * read first, because their NUMINT keys drive the detail queries and the detail datasets look up
 * their rows through the master's current NUMINT. Dataset and column names are therefore a
 * contract between the SQL, Calcular and MontarLayout: renaming one means changing all three.
 */
#include "fiscal/declaracoes/EntradasESaidas.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

namespace fiscal {

namespace entradasesaidas {

// The documents of one side in a derived table ("s") with its "/*WHERE*/" for the filter; the
// framework's order follows it.
const char *const kDocumentos =
    "select * from (\n"
    "select d.NUMINT as NUMINT, d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC, d.%PESSOA% as %CADASTRO%, d.OPERACAO as OPERACAO,\n"
    "  d.DATAEMI as DATAEMI, d.VALOR as VALOR, d.DATAVENC as DATAVENC, d.SITPGTO as SITPGTO, d.DATAPGTO as DATAPGTO, d.DESCONTO as DESCONTO,\n"
    "  d.ACRESCIMO as ACRESCIMO, d.OUTROS as OUTROS, d.VALORPAGO as VALORPAGO, d.FILIAL as FILIAL, d.CODCONTA as CODCONTA,\n"
    "  d.HISTORICO as HISTORICO, d.DATAINC as DATAINC, d.LOCAL as LOCAL, d.VALORLCTO as VALORLCTO, d.%DATA% as %DATA%,\n"
    "  c.NOMECAD as NOMECAD, c.IDENT as IDENT, c.CGCCPF as CGCCPF, c.INSCEST as INSCEST, c.TELEFONE as TELEFONE, c.FAX as FAX,\n"
    "  c.ENDERECO as ENDERECO, c.BAIRRO as BAIRRO, c.CIDADE as CIDADE, c.ESTADO as ESTADO, c.CEP as CEP, c.EMAIL as EMAIL\n"
    "from %TABELA% d left join CADASTRO c on c.NUMCAD = d.%PESSOA%\n"
    "where d.Tipo = '%TIPO%'\n"
    ") s /*WHERE*/";

// The details of the documents read, by their keys (integers the statement gave): %CHAVES%.
const char *const kVencimentos =
    "select v.* from %TABELA%VC v where v.NUMINT in (%CHAVES%) order by v.NUMINT, v.DATAVENC, v.Id";
// NUMDOC in this table holds the document's key, not its printed number, so it is aliased to
// NUMINT, the column PorDocumento groups by. The left join keeps an apportionment whose cost
// centre is not registered, with an empty description.
const char *const kCentrosDeCusto =
    "select r.NUMDOC as NUMINT, r.CONTACC as contacc, l.A09_DESCST as a09_descst, r.VALOR as valor\n"
    "from %TABELA%CC r left join LCBA9 l on l.CONTACC = r.CONTACC where r.NUMDOC in (%CHAVES%) order by r.NUMDOC, r.id";
// Has the same shape as the cost centres, including the amount's name `valor`; Calcular renames
// the two amounts when it puts them on one row.
const char *const kCategorias =
    "select r.NUMDOC as NUMINT, r.CONTAEV as contaev, e.DESCEVENTO as descevento, r.VALOR as valor\n"
    "from %TABELA%EV r left join EVENTO e on e.CONTAEV = r.CONTAEV where r.NUMDOC in (%CHAVES%) order by r.NUMDOC, r.id";
// The coalesce matters: with a null Componente the bare comparison would be unknown and SQL would
// drop the item. Rows marked 'S' stay out, so they count neither in the lines nor in the totals
// that Calcular sums from them.
const char *const kItens =
    "select i.NUMINT as NUMINT, i.NUMREF as NUMREF, r.Ident as IDENT, r.Unidade as UNIDADE, i.QTDE as QTDE, i.VALOR as VALOR,\n"
    "  i.PEDIDO as PEDIDO%IMPOSTOS%\n"
    "from %TABELA%IT i left join REF r on r.Numref = i.NUMREF where i.NUMINT in (%CHAVES%) and coalesce(i.Componente, 'N') <> 'S'\n"
    "order by i.NUMINT, i.ID_ITEM";

// Turns a template into the statement of one side by plain text replacement; a marker the template
// lacks is simply not found. For exits "%TABELA%VC" becomes "DOCRECVC", for entries "DOCPAGVC".
// %CHAVES% is left in place, since the keys are known only once the documents have been read.
QString NoLado(const char *sql, bool saidas, bool analitico)
{
    QString s = QString::fromUtf8(sql);
    s.replace(QStringLiteral("%TABELA%"), saidas ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
    s.replace(QStringLiteral("%PESSOA%"), saidas ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    // Only the analytic exits expose the person's number under the bracketed name; the other three
    // reports call it NUMCAD. Since this is an alias of the derived table, a filter or an order
    // has to use the name of its own report.
    s.replace(QStringLiteral("%CADASTRO%"), saidas && analitico ? QStringLiteral("[Número de cadastro]") : QStringLiteral("NUMCAD"));
    s.replace(QStringLiteral("%DATA%"), saidas ? QStringLiteral("DATSAI") : QStringLiteral("DATENT"));
    s.replace(QStringLiteral("%TIPO%"), saidas ? QString::fromUtf8("Saída") : QStringLiteral("Entrada"));
    s.replace(QStringLiteral("%IMPOSTOS%"), saidas ? QStringLiteral(", i.CUSMED as [Custo médio]") : QStringLiteral(", i.IPI as IPI, i.ICMS as ICMS"));
    return s;
}

// Width of every band, in the units of the memo rectangles. The rightmost memos of the document
// band end exactly there: 606 + 112 and 602 + 116 both give 718.
constexpr double kLargura = 718;

// A text memo with a day/month/year display format, so the field can reach the report as a date
// value rather than as preformatted text.
report::Memo &Data(report::Band &b, const QString &nome, const QRectF &caixa, const QString &texto)
{
    report::Memo &m = Texto(b, nome, caixa, texto, 7.5);
    m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
    return m;
}

// Draws the page without touching any data: bands are tied to datasets by name and memos to
// columns by bracketed expressions, which are resolved when the report runs. Bands are placed top
// to bottom, the details between the document band and the summary.
void MontarLayout(report::Report &r, const TMembroEntradasESaidas &m)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &titulo = p.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 0, kLargura, 22));
    Texto(titulo, QStringLiteral("memTitulo"), QRectF(0, 0, kLargura, 16), QString::fromUtf8(m.Titulo), 12, true, Qt::AlignHCenter | Qt::AlignTop);

    report::Band &doc = p.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 30, kLargura, 28));
    doc.setDataset(QStringLiteral("Documentos"));
    Texto(doc, QStringLiteral("memDocumento"), QRectF(0, 2, 200, 11), QStringLiteral("Documento: [Documentos.\"Documento\"]"), 7.5, true);
    Texto(doc, QStringLiteral("memNome"), QRectF(202, 2, 300, 11), QStringLiteral("Nome: [Documentos.\"NOMECAD\"]"), 7.5);
    Texto(doc, QStringLiteral("memLocal"), QRectF(504, 2, 100, 11), QStringLiteral("Local: [Documentos.\"LOCAL\"]"), 7.5);
    Texto(doc, QStringLiteral("memInterno"), QRectF(606, 2, 112, 11), QStringLiteral("Interno: [Documentos.\"NUMINT\"]"), 7.5);
    // Must match what NoLado puts in place of %DATA%, as this is the column's name in the
    // Documentos dataset.
    const QString data = m.Saidas ? QStringLiteral("DATSAI") : QStringLiteral("DATENT");
    const QString rotuloData = m.Saidas && m.Analitico ? QString::fromUtf8("Data saída:") : QStringLiteral("Data entrada:");
    Texto(doc, QStringLiteral("CabEmissao"), QRectF(0, 14, 70, 11), QString::fromUtf8("Data da Emissão:"), 7.5);
    Data(doc, QStringLiteral("memEmissao"), QRectF(72, 14, 60, 11), QStringLiteral("[Documentos.\"DATAEMI\"]"));
    Texto(doc, QStringLiteral("CabData"), QRectF(140, 14, 60, 11), rotuloData, 7.5);
    Data(doc, QStringLiteral("memData"), QRectF(202, 14, 60, 11), QStringLiteral("[Documentos.\"%1\"]").arg(data));
    Texto(doc, QStringLiteral("CabInclusao"), QRectF(270, 14, 66, 11), QString::fromUtf8("Data Inclusão:"), 7.5);
    Data(doc, QStringLiteral("memInclusao"), QRectF(338, 14, 60, 11), QStringLiteral("[Documentos.\"DATAINC\"]"));
    Texto(doc, QStringLiteral("CabEntrada"), QRectF(404, 14, 40, 11), QStringLiteral("Entrada:"), 7.5);
    Valor(doc, QStringLiteral("memEntrada"), QRectF(446, 14, 80, 11), QStringLiteral("[Documentos.\"VALOR\"]"), 7.5);
    Texto(doc, QStringLiteral("CabValorTotal"), QRectF(540, 14, 60, 11), QStringLiteral("Valor total:"), 7.5);
    Valor(doc, QStringLiteral("memValorTotal"), QRectF(602, 14, 116, 11), QStringLiteral("[Documentos.\"VALORLCTO\"]"), 7.5);

    // instalments
    report::Band &cabVenc = p.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabVencimentos"), QRectF(0, 62, kLargura, 12));
    // One table feeds both the heading and the detail memo, so a column's position is written
    // once. `formato` picks the kind of memo: 1 is an amount aligned right, 3 a date, and anything
    // else plain text.
    const struct {
        const char *nome, *cabecalho, *campo;
        double x, largura;
        int formato;
    } vencimentos[] = {
        {"Vencimento", "Vencimento", "DATAVENC", 20, 60, 3}, {"ValorVenc", "Valor", "VALOR", 82, 80, 1},
        {"DocVenc", "Documento", "CODDOC", 170, 60, 0},     {"NumeroVenc", "Número", "NUMDOC", 232, 60, 0},
        {"SerieVenc", "Série", "SERDOC", 294, 40, 0},       {"SituacaoVenc", "Situação", "SITPGTO", 336, 50, 0},
    };
    report::Band &venc = p.addBand(report::BandType::DetailData, QStringLiteral("bndVencimentos"), QRectF(0, 76, kLargura, 11));
    venc.setDataset(QStringLiteral("Vencimentos"));
    for (const auto &c : vencimentos) {
        Texto(cabVenc, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), QString::fromUtf8(c.cabecalho), 7, true,
              (c.formato == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        const QString e = QStringLiteral("[Vencimentos.\"%1\"]").arg(QString::fromUtf8(c.campo));
        const QRectF caixa(c.x, 0, c.largura, 11);
        const QString nome = QStringLiteral("Det") + QString::fromUtf8(c.nome);
        if (c.formato == 1)
            Valor(venc, nome, caixa, e, 7.5);
        else if (c.formato == 3)
            Data(venc, nome, caixa, e);
        else
            Texto(venc, nome, caixa, e, 7.5);
    }

    // cost centres and categories in two columns, a pair of lines a row
    report::Band &cabRateio = p.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabRateios"), QRectF(0, 92, kLargura, 12));
    report::Band &rateio = p.addBand(report::BandType::DetailData, QStringLiteral("bndRateios"), QRectF(0, 106, kLargura, 11));
    rateio.setDataset(QStringLiteral("Rateios"));
    // The campo names are those of the merged rows made in Calcular, not of the SQL: valorcc and
    // valorev both come from a column called valor.
    const struct {
        const char *nome, *cabecalho, *campo;
        double x, largura;
        bool valor;
    } rateios[] = {
        {"CentroDeCusto", "Centro de Custo", "contacc", 20, 70, false}, {"DescricaoCC", "Descrição", "a09_descst", 92, 170, false},
        {"ValorCC", "Valor", "valorcc", 264, 70, true},               {"Categoria", "Categoria", "contaev", 370, 70, false},
        {"DescricaoEV", "Descrição", "descevento", 442, 170, false},  {"ValorEV", "Valor", "valorev", 614, 70, true},
    };
    for (const auto &c : rateios) {
        Texto(cabRateio, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), QString::fromUtf8(c.cabecalho), 7, true,
              (c.valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        const QString e = QStringLiteral("[Rateios.\"%1\"]").arg(QString::fromUtf8(c.campo));
        const QString nome = QStringLiteral("Det") + QString::fromUtf8(c.nome);
        if (c.valor)
            Valor(rateio, nome, QRectF(c.x, 0, c.largura, 11), e, 7.5);
        else
            Texto(rateio, nome, QRectF(c.x, 0, c.largura, 11), e, 7.5);
    }
    // Holds no memo; its height of 4 only leaves a gap below the apportionments. The cast keeps
    // the unused reference from raising a warning.
    report::Band &fimRateio = p.addBand(report::BandType::DetailFooter, QStringLiteral("bndFimRateios"), QRectF(0, 118, kLargura, 4));
    (void)fimRateio;

    // Calcular registers the Itens dataset under this same condition, so both tests have to change
    // together.
    if (m.Analitico) {
        report::Band &cabItens = p.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabItens"), QRectF(0, 126, kLargura, 12));
        report::Band &itens = p.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 140, kLargura, 11));
        itens.setDataset(QStringLiteral("Itens"));
        struct TColunaDoItem {
            const char *nome, *cabecalho, *campo;
            double x, largura;
            const char *formato;
        };
        // A null `formato` means left-aligned text; otherwise the string is the number mask and
        // the column is aligned right.
        std::vector<TColunaDoItem> colunas = {
            {"Numero", "Número", "NUMREF", 20, 50, nullptr},           {"Produto", "Produto", "IDENT", 72, 250, nullptr},
            {"Unidade", "UND", "UNIDADE", 324, 30, nullptr},           {"Quantidade", "Quantidade", "QTDE", 356, 70, "#,##0.000"},
            {"ValorUnitario", "Valor unitário", "VALOR", 428, 80, "#,##0.00"},
        };
        // Only the entries' statement selects IPI; NoLado gives exits the average cost in its
        // place. On exits the strip from 510 to 570 stays blank, because the total keeps its
        // position at 572.
        if (!m.Saidas)
            colunas.push_back({"IPI", "IPI", "IPI", 510, 60, "#,##0.00"});
        colunas.push_back({"ValorTotal", "Valor Total", "Total", 572, 90, "#,##0.00"});
        for (const TColunaDoItem &c : colunas) {
            Texto(cabItens, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), QString::fromUtf8(c.cabecalho), 7, true,
                  (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
            report::Memo &d = Texto(itens, QStringLiteral("Det") + QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11),
                                    QStringLiteral("[Itens.\"%1\"]").arg(QString::fromUtf8(c.campo)), 7.5, false,
                                    (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
            if (c.formato)
                d.setDisplayFormat(report::DisplayFormat::number(QString::fromUtf8(c.formato)));
        }
        report::Band &rodItens = p.addBand(report::BandType::DetailFooter, QStringLiteral("bndTotalItens"), QRectF(0, 152, kLargura, 13));
        Texto(rodItens, QStringLiteral("memTotalItens"), QRectF(20, 1, 40, 11), QStringLiteral("Total:"), 7.5, true);
        Texto(rodItens, QStringLiteral("CabQuantidadeItens"), QRectF(250, 1, 60, 11), QStringLiteral("Quantidade:"), 7.5, true);
        // G_QTDE is a column repeated on each item line, not a sum made by the band, so the footer
        // gets the document's total from whichever line is current.
        report::Memo &q = Texto(rodItens, QStringLiteral("memQuantidadeItens"), QRectF(312, 1, 114, 11), QStringLiteral("[Itens.\"G_QTDE\"]"), 7.5, true,
                                Qt::AlignRight | Qt::AlignTop);
        q.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.000")));
        Texto(rodItens, QStringLiteral("CabValorItens"), QRectF(440, 1, 80, 11), QStringLiteral("Valor dos Itens:"), 7.5, true);
        Valor(rodItens, QStringLiteral("memValorItens"), QRectF(522, 1, 140, 11), QStringLiteral("[Itens.\"G_VALOR\"]"), 7.5, true);
    }

    report::Band &resumo = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 180, kLargura, 14));
    Texto(resumo, QStringLiteral("CabValorGeral"), QRectF(440, 2, 80, 11), QStringLiteral("Valor Total:"), 8, true);
    // VALORGERAL is a report variable set by Calcular, not a dataset column, hence the expression
    // without a dataset name.
    Valor(resumo, QStringLiteral("memValorGeral"), QRectF(522, 2, 140, 11), QStringLiteral("[VALORGERAL]"), 8, true);
}

// The rows of a detail statement by their document.
std::map<qlonglong, std::vector<TLinhaDoLivro>> PorDocumento(db::Dataset &q)
{
    // Rows keep the statement's order inside each document because they are appended as read. The
    // map itself is ordered by key, which does not affect printing: documents are walked in the
    // master's order.
    std::map<qlonglong, std::vector<TLinhaDoLivro>> porDocumento;
    for (TLinhaDoLivro &l : LinhasDoConjunto(q))
        porDocumento[l.Valor(QStringLiteral("NUMINT")).toLongLong()].push_back(std::move(l));
    return porDocumento;
}

}

// The order of the elements is part of the contract, as the opening functions pick them by index.
// The vector is static and constant because windows and previews keep references to its elements
// instead of copies.
const std::vector<TMembroEntradasESaidas> &MembrosEntradasESaidas()
{
    static const std::vector<TMembroEntradasESaidas> membros = {
        {"RelatorioEntradaAnalitico", "Relatório de entrada analitico", "Relação de Entrada - Analítico", false, true},
        {"RelatorioEntradaResumido", "Relatório de entrada resumido", "Relação de Entrada - Sintetico", false, false},
        {"RelatorioSaidaAnalitico", "Relatório de saída analítico", "Relação de Saída - Analítico", true, true},
        {"RelatorioSaidaResumido", "Relatório de saída resumido", "Relação de Saídas - Sintetico", true, false},
    };
    return membros;
}

// Takes over the rows of all documents but keeps only a reference to the master, which must
// outlive this object. Until first() runs there is no current list, so the dataset reports itself
// empty and at its end.
TLinhasDoDocumento::TLinhasDoDocumento(const QString &nome, const report::ReportDataset &mestre, std::map<qlonglong, std::vector<TLinhaDoLivro>> linhas)
    : ReportDataset(nome), mestre_(mestre), todas_(std::move(linhas))
{
}

// Selects the rows of the document the master stands on and returns to the first of them. It has
// to run after each move of the master, or the rows of the previous document would still be
// served. A document without details gets a null list, which the other methods treat as empty.
void TLinhasDoDocumento::first()
{
    QVariant chave;
    mestre_.fieldValue(QStringLiteral("NUMINT"), chave);
    const auto it = todas_.find(chave.toLongLong());
    linhas_ = it == todas_.end() ? nullptr : &it->second;
    atual_ = 0;
}

// Finds the column by name regardless of case, so the layout's "Total" or "contacc" need not match
// the statement's spelling. Returns false and leaves `valor` untouched when there is no row or no
// such column.
bool TLinhasDoDocumento::fieldValue(const QString &campo, QVariant &valor) const
{
    if (!linhas_ || linhas_->empty())
        return false;
    // Past the end the last row still answers: with 3 rows and atual_ at 3, row 2 is read. A
    // footer evaluated after the walk thus still finds the document's totals. The subtraction
    // cannot wrap, since an empty list has returned above.
    const TLinhaDoLivro &l = (*linhas_)[std::min(atual_, linhas_->size() - 1)];
    for (qsizetype i = 0; i < l.Colunas.size(); ++i)
        if (l.Colunas[i].compare(campo, Qt::CaseInsensitive) == 0) {
            valor = l.Valores.value(i);
            return true;
        }
    return false;
}

// Hands the base class the document statement as a list of lines, with its filter marker still in
// it. `m` is kept by reference, so it must be an element of the static table or live as long as
// the preview.
TEntradasESaidasVisualizacao::TEntradasESaidasVisualizacao(QWidget *dono, const TMembroEntradasESaidas &m)
    : TLivroFiscalVisualizacao(dono, QString::fromUtf8(m.Janela) + QStringLiteral("Visualizacao"), QString::fromUtf8(m.Legenda),
                               entradasesaidas::NoLado(entradasesaidas::kDocumentos, m.Saidas, m.Analitico).split(u'\n')),
      membro_(m)
{
    entradasesaidas::MontarLayout(Relatorio, m);
}

// Fills the report in a fixed order: documents and grand total, then the details fetched by the
// documents' keys, each wrapped in a dataset tied to the master.
void TEntradasESaidasVisualizacao::Calcular()
{
    using namespace entradasesaidas;
    std::vector<TLinhaDoLivro> documentos = LinhasDaConsulta();
    // Joins code, number and series into the printed identification. "NF", 123 and "1" give "NF
    // 123 1"; the outer trim removes the space left by an empty code or series, giving "123 1" or
    // "NF 123".
    AcrescentarColuna(documentos, QStringLiteral("Documento"), [&documentos](size_t i) {
        const TLinhaDoLivro &l = documentos[i];
        return (l.Valor(QStringLiteral("CODDOC")).toString().trimmed() + u' ' + l.Valor(QStringLiteral("NUMDOC")).toString() + u' '
                + l.Valor(QStringLiteral("SERDOC")).toString().trimmed())
            .trimmed();
    });
    double total = 0;
    QStringList chaves;
    for (const TLinhaDoLivro &l : documentos) {
        // The grand total adds VALORLCTO in the analytic reports and VALOR in the summarised ones.
        total += Numero(l.Valor(membro_.Analitico ? QStringLiteral("VALORLCTO") : QStringLiteral("VALOR")));
        // Going through an integer leaves nothing but digits in the key, which is pasted into the
        // detail statements as text; a null key becomes 0.
        chaves << QString::number(l.Valor(QStringLiteral("NUMINT")).toLongLong());
    }
    Relatorio.variables().setValue(QStringLiteral("VALORGERAL"), total);

    // each detail read once for the run's documents, their keys being the integers read above
    const auto ler = [&](const char *sql) {
        std::map<qlonglong, std::vector<TLinhaDoLivro>> porDocumento;
        // Keys go in blocks of 500 to bound the length of the IN list: 1200 documents take three
        // queries, of 500, 500 and 200 keys. With no documents the loop does not run and the
        // result is an empty map.
        for (qsizetype k = 0; k < chaves.size(); k += 500) {
            db::Dataset q(QStringLiteral("Detalhe"));
            q.setConnection(Principal.connection());
            q.setLockType(db::LockType::ReadOnly);
            QString texto = NoLado(sql, membro_.Saidas, membro_.Analitico);
            texto.replace(QStringLiteral("%CHAVES%"), chaves.mid(k, 500).join(u','));
            q.setSql(texto);
            for (auto &[chave, linhas] : PorDocumento(q))
                for (TLinhaDoLivro &l : linhas)
                    porDocumento[chave].push_back(std::move(l));
        }
        return porDocumento;
    };
    // The rows are moved out here, so `documentos` must not be read below; the total and the keys
    // were taken from it beforehand.
    auto mestre = std::make_unique<TLinhasDoLivro>(QStringLiteral("Documentos"), std::move(documentos));
    // Taken before the pointer is handed over. The object itself does not move, so the reference
    // remains good for the detail datasets while the report holds the master.
    const report::ReportDataset &m = *mestre;
    Relatorio.removeDataset(QStringLiteral("Documentos"));
    Relatorio.addDataset(std::move(mestre));
    Relatorio.addDataset(std::make_unique<TLinhasDoDocumento>(QStringLiteral("Vencimentos"), m, ler(kVencimentos)));

    // the categories beside the cost centres, the first of each on one row
    std::map<qlonglong, std::vector<TLinhaDoLivro>> centros = ler(kCentrosDeCusto), categorias = ler(kCategorias), rateios;
    const QStringList colunas{QStringLiteral("contacc"), QStringLiteral("a09_descst"), QStringLiteral("valorcc"),
                              QStringLiteral("contaev"), QStringLiteral("descevento"), QStringLiteral("valorev")};
    for (const QString &chave : chaves) {
        const qlonglong k = chave.toLongLong();
        // Indexing creates an empty list for a document absent from either map, so both references
        // are valid; a std::map does not move its elements on later insertions.
        const std::vector<TLinhaDoLivro> &cc = centros[k], &ev = categorias[k];
        // The longer list sets the number of rows. Three cost centres and one category make three
        // rows, the last two with empty category cells; a document with neither gets no row at
        // all.
        for (size_t i = 0; i < std::max(cc.size(), ev.size()); ++i) {
            TLinhaDoLivro l;
            l.Colunas = colunas;
            const auto de = [](const std::vector<TLinhaDoLivro> &v, size_t i, const char *c) {
                return i < v.size() ? v[i].Valor(QString::fromUtf8(c)) : QVariant();
            };
            // Values are matched to `colunas` by position, so both lists must keep the same order.
            // The two amounts need distinct names there, because fieldValue stops at the first
            // column that matches.
            l.Valores << de(cc, i, "contacc") << de(cc, i, "a09_descst") << de(cc, i, "valor") << de(ev, i, "contaev") << de(ev, i, "descevento")
                      << de(ev, i, "valor");
            rateios[k].push_back(std::move(l));
        }
    }
    Relatorio.addDataset(std::make_unique<TLinhasDoDocumento>(QStringLiteral("Rateios"), m, std::move(rateios)));

    if (membro_.Analitico) {
        std::map<qlonglong, std::vector<TLinhaDoLivro>> itens = ler(kItens);
        for (auto &[chave, linhas] : itens) {
            // Totals restart for each document. Two units at 10.00 and three at 5.00 give a
            // quantity of 5 and a value of 35.00.
            double quantidade = 0, valor = 0;
            for (const TLinhaDoLivro &l : linhas) {
                quantidade += Numero(l.Valor(QStringLiteral("QTDE")));
                // the items' value is the sum of their totals, not of their unit prices
                valor += Numero(l.Valor(QStringLiteral("QTDE"))) * Numero(l.Valor(QStringLiteral("VALOR")));
            }
            AcrescentarColuna(linhas, QStringLiteral("Total"), [&linhas](size_t i) {
                return Numero(linhas[i].Valor(QStringLiteral("QTDE"))) * Numero(linhas[i].Valor(QStringLiteral("VALOR")));
            });
            // The totals are captured by value and written on all the document's lines, which is
            // what lets the footer read them from any row.
            AcrescentarColuna(linhas, QStringLiteral("G_QTDE"), [quantidade](size_t) { return quantidade; });
            AcrescentarColuna(linhas, QStringLiteral("G_VALOR"), [valor](size_t) { return valor; });
        }
        Relatorio.addDataset(std::make_unique<TLinhasDoDocumento>(QStringLiteral("Itens"), m, std::move(itens)));
    }
}

// Prepares the options window: the member is stored by reference for the later preview, and the
// statement's columns are loaded before Inicializar runs.
TEntradasESaidas::TEntradasESaidas(QWidget *dono, const TMembroEntradasESaidas &m, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), membro_(m)
{
    setObjectName(QString::fromUtf8(m.Janela));
    setWindowTitle(QString::fromUtf8(m.Legenda));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the filter and the order offer the documents' columns
    Campos.setSql(entradasesaidas::NoLado(entradasesaidas::kDocumentos, m.Saidas, m.Analitico) + QStringLiteral("\nwhere 1 = 0"));
    // The appended condition is never true, so the statement yields its columns and no rows. It
    // can follow directly because the filter marker is just a comment to SQL.
    Campos.open();
    Inicializar();
}

// Creates the preview with the main window as its owner, not this options window, and passes on
// the same member so that both work on the same side and level of detail.
TVisualizacaoDeRelatorio *TEntradasESaidas::CriarTelaDeVisualizacao()
{
    return new TEntradasESaidasVisualizacao(ui::mainWindow(), membro_);
}

// The four openers differ only in the table index: 0 and 1 are entries, 2 and 3 exits, the
// analytic report first in each pair. Ownership of the requester passes on to the window.
void AbrirRelatorioEntradaAnalitico(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEntradasESaidas(ui::mainWindow(), MembrosEntradasESaidas()[0], std::move(solicitante)));
}

void AbrirRelatorioEntradaResumido(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEntradasESaidas(ui::mainWindow(), MembrosEntradasESaidas()[1], std::move(solicitante)));
}

void AbrirRelatorioSaidaAnalitico(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEntradasESaidas(ui::mainWindow(), MembrosEntradasESaidas()[2], std::move(solicitante)));
}

// Index 3 is the last element, so a table shortened or reordered would make this opener read the
// wrong member or run past the end.
void AbrirRelatorioSaidaResumido(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEntradasESaidas(ui::mainWindow(), MembrosEntradasESaidas()[3], std::move(solicitante)));
}

}
