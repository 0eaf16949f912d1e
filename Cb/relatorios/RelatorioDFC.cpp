/*
 * Lists the accounting entries tied to a payable or receivable document, each with its accounting
 * lines beside the classification of that document. The window hands its search text to
 * CalcularRelatorioDFC, which reads the headers in one statement and then the lines and
 * classification of each entry. The result goes as plain structs to the preview, whose Preencher
 * flattens them into text rows of an in-memory dataset that the bands print. The search fields are
 * shared by the window's filter and the statement, so the aliases in the statement and the field
 * list must agree.
 */
#include "Cb/relatorios/RelatorioDFC.h"

#include "Cb/relatorios/RelatorioDoPeriodo.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <algorithm>
#include <map>

namespace rp = relatorio_do_periodo;

namespace relatorio_dfc {

// The frame round an entry: the header's texts and both halves of its rows.
constexpr double kLarguraDaMoldura = 670;

// One kind of header: the header's key to the document, the document's table and label.
QString Tipo(const char *tabela, const char *rotulo, const char *chave, const char *parcela)
{
    // Exactly one of the two keys decides the join: with `parcela` given, `chave` is not looked
    // at. The joins are inner, so a header whose key matches no document yields no row.
    const QString documento = QLatin1String(tabela);
    // Through `parcela` the header points at a row of the document's VC table, and that row's
    // NUMINT leads on to the document. For DOCREC and ChaveDocrecvc it joins DOCRECVC on Id, then
    // DOCREC on NUMINT.
    const QString de = parcela ? QStringLiteral("LCBA2Hdr h inner join %1VC v on v.Id = h.%2 inner join %1 d on d.NUMINT = v.NUMINT")
                                     .arg(documento, QLatin1String(parcela))
                               : QStringLiteral("LCBA2Hdr h inner join %1 d on d.NUMINT = h.%2").arg(documento, QLatin1String(chave));
    // Tabela is the table's name with only its first letter kept upper case, so DOCPAG gives
    // 'Docpag'; CalcularRelatorioDFC compares against exactly that spelling. A document of type
    // 'Comum' shows the label instead, so a search on "Tipo origem" must use "Contas a pagar", not
    // "Comum".
    return QStringLiteral("select '%1' as Tabela, h.NUMLCT as Numlct, h.Data as Data, h.Tipo as tipo,\n"
                          "    case when d.Tipo = 'Comum' then '%2' else d.Tipo end as [Tipo origem],\n"
                          "    d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.NUMINT as numint\n"
                          "  from ")
               .arg(documento.left(1) + documento.mid(1).toLower(), QLatin1String(rotulo))
           + de;
}

// Every column carries the prefix `x`, the alias CalcularRelatorioDFC gives the union, so a
// condition sees the computed columns and not those of the tables below. Renaming an alias in Tipo
// means renaming it here too. The order is that of the columns in the window's empty statement.
std::vector<TInfoCampoFiltro> CamposDaBusca()
{
    // "Origem" names the kind of document, the statement's Tabela
    return {rp::CampoDeBusca(QStringLiteral("Origem"), QStringLiteral("x.Tabela"), db::FieldType::String, 7),
            rp::CampoDeBusca(QString::fromUtf8("Lançamento"), QStringLiteral("x.Numlct"), db::FieldType::Integer, 0),
            rp::CampoDeBusca(QStringLiteral("Data"), QStringLiteral("x.Data"), db::FieldType::DateTime, 0),
            rp::CampoDeBusca(QStringLiteral("Tipo"), QStringLiteral("x.tipo"), db::FieldType::String, 31),
            rp::CampoDeBusca(QStringLiteral("Tipo origem"), QStringLiteral("x.[Tipo origem]"), db::FieldType::String, 31),
            rp::CampoDeBusca(QString::fromUtf8("Código"), QStringLiteral("x.coddoc"), db::FieldType::String, 4),
            rp::CampoDeBusca(QString::fromUtf8("Número"), QStringLiteral("x.numdoc"), db::FieldType::Integer, 0),
            rp::CampoDeBusca(QString::fromUtf8("Série"), QStringLiteral("x.serdoc"), db::FieldType::String, 4),
            rp::CampoDeBusca(QString::fromUtf8("Número interno"), QStringLiteral("x.numint"), db::FieldType::Integer, 0)};
}

} // namespace relatorio_dfc

namespace dfc = relatorio_dfc;

// Reads all headers first and completes them afterwards, two further statements for each entry:
// 100 entries take 201 statements. A narrow search therefore saves much more than the header rows
// alone.
std::vector<TLancamentoDoDFC> CalcularRelatorioDFC(db::Connection &conexao, const QString &busca)
{
    QVariantMap v;
    // The search's typed values land in `v`, bound under names built with the BuscaDFC prefix, and
    // go along with the statement.
    const QString condicao = rp::CondicaoDeBusca(busca, dfc::CamposDaBusca(), v, QStringLiteral("BuscaDFC"));
    // Four selects, by document and by VC row for each of the two tables, are wrapped as `x` so
    // that one condition filters them all. The `where 1 = 1` lets the condition be appended as it
    // is, or be empty. Entries of one day are ordered by the document's internal number before
    // their own.
    const QString sql = QStringLiteral("select * from (\n  ") + dfc::Tipo("DOCPAG", "Contas a pagar", "ChaveDocpag", nullptr)
                        + QStringLiteral("\n  union all\n  ") + dfc::Tipo("DOCPAG", "Contas a pagar", nullptr, "ChaveDocpagvc")
                        + QStringLiteral("\n  union all\n  ") + dfc::Tipo("DOCREC", "Contas a receber", "ChaveDocrec", nullptr)
                        + QStringLiteral("\n  union all\n  ") + dfc::Tipo("DOCREC", "Contas a receber", nullptr, "ChaveDocrecvc")
                        + QStringLiteral("\n) x\nwhere 1 = 1") + condicao + QStringLiteral("\norder by x.Data, x.numint, x.Numlct");
    std::vector<TLancamentoDoDFC> r;
    rp::Consultar(conexao, sql, v, [&](db::Dataset &q) {
        TLancamentoDoDFC l;
        l.Tabela = q.fieldByName(QStringLiteral("Tabela")).asString().trimmed();
        l.Numlct = q.fieldByName(QStringLiteral("Numlct")).asInteger();
        l.Data = q.fieldByName(QStringLiteral("Data")).asDateTime().date();
        l.Tipo = q.fieldByName(QStringLiteral("tipo")).asString().trimmed();
        l.TipoOrigem = q.fieldByName(QStringLiteral("Tipo origem")).asString().trimmed();
        l.Coddoc = q.fieldByName(QStringLiteral("coddoc")).asString().trimmed();
        l.Numdoc = q.fieldByName(QStringLiteral("numdoc")).asInteger();
        l.Serdoc = q.fieldByName(QStringLiteral("serdoc")).asString().trimmed();
        l.Numint = q.fieldByName(QStringLiteral("numint")).asInteger();
        r.push_back(l);
    });
    for (TLancamentoDoDFC &l : r) {
        // The account's description is looked up in the chart the line itself belongs to, since
        // the code alone need not be unique across charts. The left join keeps a line whose
        // account is not in that chart, so no value drops out of the entry.
        rp::Consultar(conexao,
                      QStringLiteral("select l.A02_CODCTA, a.A01_DESCTA, l.A02_D_C, l.A02_VALOR, l.CONTACC\n"
                                     "from LCBA2 l left join LCBA1 a on a.A01_CODCTA = l.A02_CODCTA and a.NUMPLC = l.NUMPLC\n"
                                     "where l.A02_NUMLCT = :Numlct order by l.ID"),
                      {{QStringLiteral("Numlct"), l.Numlct}}, [&](db::Dataset &q) {
                          // The columns are read by position, and 4 comes before 3 because the
                          // struct takes its texts first and the value last. A change to the
                          // select list must be carried over here.
                          l.Contabilidade.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                                                     q.field(2).asString().trimmed(), q.field(4).asString().trimmed(), q.field(3).asFloat()});
                      });
        // the classification of the entry's own kind of document only
        const QString tabela = l.Tabela == u"Docpag" ? QStringLiteral("DOCPAGCC") : QStringLiteral("DOCRECCC");
        // NUMDOC in the classification table is matched with the document's internal number,
        // Numint, not with its printed number Numdoc. Unlike the accounting lines, a row whose
        // category or centre has no match is left out by the inner joins.
        rp::Consultar(conexao,
                      QStringLiteral("select c.CONTAEV, e.DESCEVENTO, c.CONTACC, cc.A09_DESCST, c.VALOR\n"
                                     "from %1 c inner join EVENTO e on e.CONTAEV = c.CONTAEV inner join LCBA9 cc on cc.CONTACC = c.CONTACC\n"
                                     "where c.NUMDOC = :Numint order by c.id")
                          .arg(tabela),
                      {{QStringLiteral("Numint"), l.Numint}}, [&](db::Dataset &q) {
                          // Positions here follow the select list directly: category and its
                          // description, centre and its description, then the value.
                          l.Classificacao.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                                                     q.field(2).asString().trimmed(), q.field(3).asString().trimmed(), q.field(4).asFloat()});
                      });
    }
    return r;
}

// The data form: the entry's header in its group, then its accounting lines on the left half and
// its classification on the right, side by side.

TRelatorioDFCVisualizacao::TRelatorioDFCVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioDFCVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório DFC - Visualização"));
    // The dataset lives in memory with text fields only, so dates and values arrive already
    // formatted and the bands print them as they are. A field used by a band or by Preencher must
    // be in this list.
    Lancamentos.setLocal(true);
    for (const char *campo : {"Numlct", "Lancamento", "Data", "Tipo", "Origem", "Conta", "Valor", "Lado", "Centro", "Categoria", "ValorCC", "CentroCC"})
        Lancamentos.addField(QLatin1String(campo), db::FieldType::String, 200);
    // The report's expressions name their source frpCampos, so that name is taken from its earlier
    // dataset and given to this one before the pages are rebuilt.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Lancamentos);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    const auto campo = [](const char *c) { return QStringLiteral("[frpCampos.\"") + QLatin1String(c) + QStringLiteral("\"]"); };
    // each entry in a frame of its own: open at the foot of its header, closed by its footer
    // (lines, which the text and workbook exports leave out, not framed memos over the texts)
    const auto moldura = [](report::Band &banda, const QString &nome, double altura, bool topo, bool base) {
        // A rectangle without width draws a vertical line and one without height a horizontal
        // line. `altura` must equal the band's own height, or the sides of consecutive bands would
        // not meet.
        const double w = dfc::kLarguraDaMoldura;
        banda.addLine(nome + QStringLiteral("Esquerda"), QRectF(0, 0, 0, altura));
        banda.addLine(nome + QStringLiteral("Direita"), QRectF(w, 0, 0, altura));
        if (topo)
            banda.addLine(nome + QStringLiteral("Topo"), QRectF(0, 0, w, 0));
        if (base)
            banda.addLine(nome + QStringLiteral("Base"), QRectF(0, altura, w, 0));
    };
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("GroupHeader1"), QRectF(0, 40, 700, 44));
    // A new group starts when Numlct changes from one row to the next, so the rows of an entry
    // have to be consecutive, as Preencher writes them.
    cab.setCondition(campo("Numlct"));
    // an entry's header and its first rows start together
    cab.setMinimumSpace(90);
    moldura(cab, QStringLiteral("frmCabecalho"), 44, true, false);
    rp::Coluna(cab, QStringLiteral("memLancamento"), 0, 0, 200, campo("Lancamento"));
    rp::Coluna(cab, QStringLiteral("memData"), 202, 0, 120, campo("Data"));
    rp::Coluna(cab, QStringLiteral("memTipo"), 324, 0, 330, campo("Tipo"));
    rp::Coluna(cab, QStringLiteral("memOrigem"), 0, 14, 660, campo("Origem"));
    rp::Coluna(cab, QStringLiteral("memContabilizacao"), 0, 28, 330, QString::fromUtf8("Contabilização"));
    rp::Coluna(cab, QStringLiteral("memClassificacao"), 340, 28, 320, QString::fromUtf8("Classificação"));
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("MasterData1"), QRectF(0, 90, 700, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The left half ends at 262 + 70 = 332 and the right one starts at 340, under its caption in
    // the header. The last column ends at 596 + 70 = 666, just inside the frame's 670.
    rp::Colunas(nullptr, 0, dados, QStringLiteral("frpCampos"),
                {{nullptr, "mdtConta", "Conta", 0, 170, false},
                 {nullptr, "mdtValor", "Valor", 172, 70, true},
                 {nullptr, "mdtLado", "Lado", 246, 14, false},
                 {nullptr, "mdtCentro", "Centro", 262, 70, false},
                 {nullptr, "mdtCategoria", "Categoria", 340, 180, false},
                 {nullptr, "mdtValorCC", "ValorCC", 522, 70, true},
                 {nullptr, "mdtCentroCC", "CentroCC", 596, 70, false}});
    moldura(dados, QStringLiteral("frmLinha"), 13, false, false);
    moldura(p.addBand(report::BandType::GroupFooter, QStringLiteral("GroupFooter1"), QRectF(0, 110, 700, 6)), QStringLiteral("frmRodape"), 6, false,
            true);
}

// Pairs the two lists by position only: a line and a classification on the same row have no
// relation to each other. With three lines and one classification an entry takes three rows, the
// first filled on both halves and the other two on the left alone.
void TRelatorioDFCVisualizacao::Preencher(const std::vector<TLancamentoDoDFC> &lancamentos)
{
    db::Dataset &d = Lancamentos;
    d.close();
    d.open();
    for (const TLancamentoDoDFC &l : lancamentos) {
        // an entry prints even with neither lines nor classification
        const size_t linhas = std::max<size_t>({l.Contabilidade.size(), l.Classificacao.size(), 1});
        for (size_t i = 0; i < linhas; ++i) {
            d.append();
            // The header's fields are repeated on every row of the entry, because the group
            // condition is evaluated on each of them.
            d.fieldByName(QStringLiteral("Numlct")).setValue(QString::number(l.Numlct));
            d.fieldByName(QStringLiteral("Lancamento")).setValue(QString::fromUtf8("Lançamento contábil: ") + QString::number(l.Numlct));
            d.fieldByName(QStringLiteral("Data")).setValue(QStringLiteral("Data: ") + l.Data.toString(QStringLiteral("dd/MM/yyyy")));
            d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Tipo: ") + l.Tipo + u' ' + l.TipoOrigem);
            d.fieldByName(QStringLiteral("Origem"))
                .setValue(QStringLiteral("Origem: %1 %2 %3 N° Interno: %4").arg(l.Coddoc).arg(l.Numdoc).arg(l.Serdoc).arg(l.Numint));
            if (i < l.Contabilidade.size()) {
                const TLinhaContabilDoDFC &c = l.Contabilidade[i];
                d.fieldByName(QStringLiteral("Conta")).setValue(c.Conta + u' ' + c.Descricao);
                d.fieldByName(QStringLiteral("Valor")).setValue(rp::Valor(c.Valor));
                d.fieldByName(QStringLiteral("Lado")).setValue(c.Lado);
                d.fieldByName(QStringLiteral("Centro")).setValue(c.Centro);
            }
            if (i < l.Classificacao.size()) {
                const TClassificacaoDoDFC &c = l.Classificacao[i];
                d.fieldByName(QStringLiteral("Categoria")).setValue(c.Categoria + u' ' + c.DescricaoDaCategoria);
                d.fieldByName(QStringLiteral("ValorCC")).setValue(rp::Valor(c.Valor));
                d.fieldByName(QStringLiteral("CentroCC")).setValue(c.Centro);
            }
            d.post();
        }
    }
    d.first();
}

// Builds the window even without the data module; the filter's fields are then still set, but
// there is no dataset behind them.
TRelatorioDFC::TRelatorioDFC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDFC"));
    setWindowTitle(QString::fromUtf8("Relatório DFC"));
    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The condition `1 = 0` returns no row: the statement serves for its column names and
        // types, not for data. The printed rows come from CalcularRelatorioDFC.
        Campos.setSql(QStringLiteral("select d.Tipo as Origem, h.NUMLCT as Numlct, h.Data as Data, h.Tipo as tipo, d.Tipo as [Tipo origem], "
                                     "d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.NUMINT as numint from LCBA2Hdr h, DOCPAG d where 1 = 0"));
        Campos.open();
        rp::RotularCampos(Campos, dfc::CamposDaBusca());
    }
    Inicializar();
    CamposDoFiltro = dfc::CamposDaBusca();
    RestaurarMemorias();
}

// The text to search by, empty when the filter is to be ignored. The memo shows a notice when no
// filter is defined, and that notice must not reach the statement as a search; trimming comes
// first so that leading blanks do not hide it.
QString TRelatorioDFC::Busca() const
{
    if (cbxIgnorarFiltro->isChecked())
        return {};
    const QString filtro = memFiltro->toPlainText().trimmed();
    return filtro.startsWith(QString::fromUtf8("Não há nenhum filtro definido")) ? QString() : filtro;
}

TVisualizacaoDeRelatorio *TRelatorioDFC::CriarTelaDeVisualizacao()
{
    return new TRelatorioDFCVisualizacao(ui::mainWindow());
}

// Does nothing when the preview is not of this report's type or there is no data module. The
// entries are calculated in full before Preencher reopens the dataset, so an exception while
// reading leaves the earlier rows as they were.
void TRelatorioDFC::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelatorioDFCVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularRelatorioDFC(ModuloDados->Empresa, Busca()));
}

// The requester's ownership passes through to the window, so the caller keeps no pointer of its
// own to it.
void AbrirRelatorioDFC(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDFC(ui::mainWindow(), std::move(solicitante)));
}
