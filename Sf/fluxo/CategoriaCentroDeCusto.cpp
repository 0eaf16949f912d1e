/*
 * Builds the cash-flow report that crosses categories (lines) with cost centres (columns), split
 * into receipts and payments. The options window turns its check boxes into an SQL statement and a
 * set of options, the engine runs them into a result table, and LerCategoriaCentro reads that
 * table back into lines and summary totals. The preview window then lays those out as report
 * bands, one column for each chosen centre plus a total. Both windows depend on order: the options
 * window restores remembered choices before it reconciles them, and the preview needs its engine,
 * centres and masks set before MontarRelatorio runs. The engine stays with the preview, whose
 * datasets read the engine's table.
 */
#include "Sf/fluxo/CategoriaCentroDeCusto.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace sf {

namespace {

// The value line is the eighth of the statement: the gross-value choice puts its own there.
const char *const kBase =
    "select * from(\n"
    "select * from(\n"
    "select * from(\n"
    "select case when fluxo='+' then '1' else '2' end as Origem,NUMCAD as Cadastro,\n"
    "CONTAEV as Categoria,CONTACC as CentroDeCusto,\n"
    "case when sitpgto='Q' then DATAPGTO/*DATACOMP*/\n"
    "else DATAVENC/*DATACOMP*/ end as Data,\n"
    "case when sitpgto='Q' then VALORPAGO else VALOR end as Valor, /*Linha 7*/\n"
    "SITPGTO as [Situação],CODCONTA as Conta,NUMINT as Interno,HISTORICO as [Histórico],\n"
    "CODDOC as [Código do documento],NUMDOC as [Número do documento],SERDOC as [Série do documento],\n"
    "DATAPGTO as [Data do pagamento],DATAVENC as [Data do vencimento],DATAEMI as [Data de emissão],DATACOMP as [Data de competência],\n"
    "Local as Local,Obra as Obra,Filial as Filial,TIPO as Tipo\n"
    "from DocfinGCls\n"
    "/*DifImpostos*/\n"
    ") t1\n"
    "where Interno=-1 /*FILTRO AUXILIAR*/\n"
    "/*WHERE DAS OPCOES*/\n"
    ") t2\n"
    "/*WHERE*/\n"
    ") t3\n"
    "/*WHERE DE CONTAS*/";

// Spliced into kBase at the DifImpostos mark, inside t1, so the outer conditions reach these rows
// too. UNION ALL pairs columns by position and takes the names from the first select, so a column
// added, removed or moved in kBase needs the same change here.
const char *const kDiferenca =
    "UNION ALL select * from (\n"
    "select case when d.Fluxo='+' then '1' else '2' end as Origem,d.NUMCAD as Cadastro,d.CONTAEV as Categoria,d.CONTACC as CentroDeCusto,\n"
    "case when d.SITPGTO='Q' then d.DATAPGTO else d.DATAVENC end as Data,case when d.SITPGTO='Q' then d.VALORPAGO else d.VALOR end as Valor,\n"
    "d.SITPGTO as [Situação],d.CODCONTA as Conta,d.NUMINT as Interno,d.HISTORICO as [Histórico],d.CODDOC as [Código do documento],\n"
    "d.NUMDOC as [Número do documento],d.SERDOC as [Série do documento],d.DATAPGTO as [Data do pagamento],d.DATAVENC as [Data do vencimento],\n"
    "d.DATAEMI as [Data de emissão],d.DATACOMP as [Data de competência],d.Local as Local,d.Obra as Obra,d.Filial as Filial,d.TIPO as Tipo\n"
    "from ListaDiferençaValorBrutoEImpostos() d) dif\n"
    "/*WHERE DA DIFERENÇA*/";

// The classified value scaled from the document's total to its items' total; a document of no
// value keeps its own rather than dividing by zero.
const char *const kValorBruto =
    "case when coalesce(VALORLCTO,0) = 0 then VALOR else CASE WHEN COALESCE(TOTITENS,0) > 0 THEN TOTITENS ELSE VALORLCTO END * VALOR / VALORLCTO end as Valor,";

// Brazilian money text with two decimals: 1234.5 gives "1.234,50". Anything under half a cent in
// size is set to zero first, so a rounding remainder such as -0.004 prints "0,00" and not "-0,00".
QString Dinheiro(double v)
{
    if (std::fabs(v) < 0.005)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// MM is the month in Qt's format, mm would be minutes. An invalid date gives an empty text, so the
// callers test the date first.
QString Curta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Decoded as UTF-8 because the column names carry accents, which a Latin-1 reading would break.
QString ModeloCategoriaCentroDeCusto() { return QString::fromUtf8(kBase); }
QString DiferencaCategoriaCentroDeCusto() { return QString::fromUtf8(kDiferenca); }

// Reads the engine's result table in one pass. `centros` sets the columns: centre i of the list
// fills index i of each vector, so it must be the same list, in the same order, that the engine
// numbered in Ordem. The table name is concatenated because an identifier cannot be bound as a
// parameter.
TCategoriaCentroLido LerCategoriaCentro(db::Connection &conexao, const QString &tabela, const QStringList &centros)
{
    TCategoriaCentroLido r;
    const int n = int(centros.size());
    r.Centros = centros;
    // Sized in advance, so the summary can be added to by index and centres without movement stay
    // at zero.
    r.Recebimentos = r.Pagamentos = QVector<double>(n, 0.0);
    {
        db::Dataset cc(QStringLiteral("Periodo"));
        cc.setConnection(&conexao);
        cc.setLockType(db::LockType::ReadOnly);
        cc.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9"));
        cc.open();
        // Codes are trimmed on both sides of the lookup, so padding in the column does not prevent
        // a match. A centre without a row in LCBA9 gets an empty description, which keeps
        // Descricoes as long as Centros.
        std::map<QString, QString> descricao;
        for (; !cc.eof(); cc.next())
            descricao[cc.field(0).asString().trimmed()] = cc.field(1).asString().trimmed();
        for (const QString &c : centros)
            r.Descricoes << descricao[c.trimmed()];
    }
    db::Dataset q(QStringLiteral("Valor"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    // The ordering is what the grouping below rests on: rows of one origin and category must be
    // adjacent, or the category would be split into several lines. The left join keeps categories
    // that have no row in EVENTO, with an empty description.
    q.setSql(QStringLiteral("select t.Origem, t.Categoria, t.Ordem, t.[Valor totalizado], t.Valor, e.DESCEVENTO from ") + tabela
             + QStringLiteral(" t left join EVENTO e on e.CONTAEV = t.Categoria order by t.Origem, t.Categoria, t.Ordem"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString origem = q.field(0).asString().trimmed(), categoria = q.field(1).asString().trimmed();
        // Control break: a new line starts when the origin or the category differs from the last
        // one. The origin is compared as well, so the same category can stand once under receipts
        // and once under payments.
        if (r.Linhas.empty() || r.Linhas.back().Origem != origem || r.Linhas.back().Categoria != categoria)
            r.Linhas.push_back({origem, categoria, q.field(5).asString().trimmed(), QVector<double>(n, 0.0), 0});
        // Ordem counts from 1 and the vectors from 0: with 3 centres, Ordem 3 fills index 2, while
        // 0 or 4 is skipped. The line has already been created by then, so a category whose rows
        // are all skipped still appears, with zeros.
        const int j = q.field(2).asInteger() - 1;
        if (j < 0 || j >= n)
            continue;
        TLinhaCategoriaCentro &l = r.Linhas.back();
        // The cell takes the totalled value and the summary takes the line's own one. A parent
        // totalling 100 over sub-lines of 60 and 40 shows 100; with its own Valor null, the
        // summary receives 60 + 40 = 100 and not 200. One row for each origin, category and Ordem
        // is expected, since the cell is assigned and Total accumulates.
        l.Valores[j] = q.field(3).asFloat();
        l.Total += l.Valores[j];
        // a line's own value counts once in the summary; a line made of its sub-lines has none
        (origem == u"1" ? r.Recebimentos : r.Pagamentos)[j] += q.field(4).isNull() ? 0.0 : q.field(4).asFloat();
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

TRelCategoriaCentroDeCustoVisualizacao::TRelCategoriaCentroDeCustoVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelCategoriaCentroDeCustoVisualizacao"));
    setWindowTitle(QStringLiteral("Categoria por Centro de Custo"));
    // Item and Fluxo are filled by code in MontarRelatorio and have no SQL; AbrirDataSets relies
    // on the local mark to tell them from a query that was not set up yet.
    for (db::Dataset *d : {&Item, &Fluxo})
        d->setLocal(true);
}

// Takes the preview down in a fixed order: the detail query is detached from its master, both
// queries are closed, and then the engine goes.
TRelCategoriaCentroDeCustoVisualizacao::~TRelCategoriaCentroDeCustoVisualizacao()
{
    // the columns and cells read the run's table: closed before the engine drops it
    Valor.setMasterSource(nullptr);
    Valor.close();
    Periodo.close();
    // Reset by hand so that it happens after the closes above; left to the members' own
    // destruction, the moment would depend on the order in which the class declares them.
    Motor.reset();
}

// Reads the result once, copies it as ready-made text into Item and Fluxo, and draws the page to
// match the number of centres. Motor, Centros and both masks must be set before the call; without
// an engine, a result table or the data module it returns and leaves the report as it was.
void TRelCategoriaCentroDeCustoVisualizacao::MontarRelatorio()
{
    if (!Motor || Motor->NomeTabelaResultado().isEmpty() || !ModuloDados)
        return;
    const TCategoriaCentroLido lido = LerCategoriaCentro(ModuloDados->Empresa, Motor->NomeTabelaResultado(), Centros);
    const int n = int(lido.Centros.size());
    for (db::Dataset *d : {&Item, &Fluxo}) {
        // The number of Valor fields follows the number of centres, so the fields of an earlier
        // run are dropped and defined again. The dataset is closed first, as its structure is
        // about to change.
        d->close();
        while (d->fieldCount() > 0)
            d->removeField(d->field(0));
    }
    // Categoria holds the masked code for printing and Codigo the raw one, which the Valor query
    // compares with the table.
    for (const char *campo : {"Origem", "Descrição Origem", "Categoria", "Descrição da Categoria", "Codigo"})
        Item.addField(QString::fromUtf8(campo), db::FieldType::String, 60);
    for (const char *campo : {"Origem", "Descrição"})
        Fluxo.addField(QString::fromUtf8(campo), db::FieldType::String, 30);
    for (db::Dataset *d : {&Item, &Fluxo}) {
        // Text fields, because the values are formatted by Dinheiro before they are stored and the
        // memos print them as they stand. The names count from 1: three centres give Valor1 to
        // Valor3.
        for (int i = 1; i <= n; ++i)
            d->addField(QStringLiteral("Valor%1").arg(i), db::FieldType::String, 30);
        d->addField(QStringLiteral("Total"), db::FieldType::String, 30);
    }
    Item.open();
    for (const TLinhaCategoriaCentro &l : lido.Linhas) {
        Item.append();
        Item.fieldByName(QStringLiteral("Origem")).setValue(l.Origem);
        Item.fieldByName(QString::fromUtf8("Descrição Origem")).setValue(l.Origem == u"1" ? QStringLiteral("Recebimentos")
                                                                                          : QStringLiteral("Pagamentos"));
        Item.fieldByName(QStringLiteral("Categoria")).setValue(CodigoNaMascara(MascaraCategoria, l.Categoria));
        Item.fieldByName(QString::fromUtf8("Descrição da Categoria")).setValue(l.Descricao);
        // The raw code: the masked text above would not match the Categoria column of the result
        // table.
        Item.fieldByName(QStringLiteral("Codigo")).setValue(l.Categoria);
        for (int i = 0; i < n; ++i)
            Item.fieldByName(QStringLiteral("Valor%1").arg(i + 1)).setValue(Dinheiro(l.Valores.value(i)));
        Item.fieldByName(QStringLiteral("Total")).setValue(Dinheiro(l.Total));
        Item.post();
    }
    Item.first();
    Fluxo.open();
    // The row totals are added up from the same per-centre sums that fill the cells, so the Total
    // column agrees with its row.
    double receitas = 0, despesas = 0;
    for (int i = 0; i < n; ++i) {
        receitas += lido.Recebimentos[i];
        despesas += lido.Pagamentos[i];
    }
    // Three summary rows. Receipts of 500 and payments of 320 give a third row of 180; when
    // payments are the larger, it is negative.
    const std::tuple<const char *, const char *, double> origens[] = {
        {"1", "Recebimentos", receitas}, {"2", "Pagamentos", despesas}, {"3", "Total", receitas - despesas}};
    for (const auto &[origem, rotulo, total] : origens) {
        Fluxo.append();
        Fluxo.fieldByName(QStringLiteral("Origem")).setValue(QString::fromLatin1(origem));
        Fluxo.fieldByName(QString::fromUtf8("Descrição")).setValue(QString::fromLatin1(rotulo));
        for (int i = 0; i < n; ++i) {
            // The third row is worked out centre by centre, in the same way as its total.
            const double v = *origem == '1' ? lido.Recebimentos[i] : *origem == '2' ? lido.Pagamentos[i] : lido.Recebimentos[i] - lido.Pagamentos[i];
            Fluxo.fieldByName(QStringLiteral("Valor%1").arg(i + 1)).setValue(Dinheiro(v));
        }
        Fluxo.fieldByName(QStringLiteral("Total")).setValue(Dinheiro(total));
        Fluxo.post();
    }
    Fluxo.first();

    // The name frpCampos is freed and given to Item, so an expression written against that name
    // reads the category lines; the bands below use the name Item for the same dataset.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Item);
    Relatorio.addDataset(QStringLiteral("Item"), Item);
    Relatorio.addDataset(QStringLiteral("Fluxo"), Fluxo);
    const QString tabela = Motor->NomeTabelaResultado();
    for (db::Dataset *d : {&Periodo, &Valor}) {
        // Closed before the connection and the SQL change, since either query may still be open on
        // an earlier result.
        d->close();
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    // The result table has a row for each category and centre; the grouping reduces it to one row
    // per centre, in the order of the report's columns.
    Periodo.setSql(QStringLiteral("select t.Ordem, t.[Centro de Custo], l.A09_DESCST as [Descrição do Centro de Custo] from %1 t "
                                  "left join LCBA9 l on l.CONTACC = t.[Centro de Custo] group by t.Ordem, t.[Centro de Custo], l.A09_DESCST "
                                  "order by t.Ordem, t.[Centro de Custo]")
                       .arg(tabela));
    // The parameter names are field names of Item, through which the master source supplies them:
    // renaming Origem or Codigo there would leave this query without its values. The order matches
    // that of Periodo.
    Valor.setSql(QStringLiteral("select Valor, [Valor totalizado] from %1 where Origem = :Origem and Categoria = :Codigo "
                                "order by Ordem, [Centro de Custo]")
                     .arg(tabela));
    Valor.setMasterSource(&dtsItem);
    Relatorio.addDataset(QStringLiteral("Periodo"), Periodo);
    Relatorio.addDataset(QStringLiteral("Valor"), Valor);
    // Pages are rebuilt from nothing, because the columns of an earlier layout may not fit the
    // present number of centres.
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const double largura = p.printableWidth();
    // The value columns start after the code and the description: 62 + 120 + 2 = 184.
    const double lCodigo = 60, xDescricao = 62, lDescricao = 120, inicio = xDescricao + lDescricao + 2;
    // The width left is shared among the centres and the total, hence n + 1. With 784 printable
    // and 4 centres, each column gets (784 - 184) / 5 = 120; with 14 centres the share would be 40
    // and is raised to the minimum of 48.
    const double coluna = std::max(48.0, (largura - inicio) / double(n + 1));
    // Each memo is made 2 units narrower than its column, so that right-aligned figures do not
    // touch the next one.
    const auto memo = [](report::Band &b, const QString &nome, double x, double top, double l, const QString &texto, bool direita) {
        report::Memo &m = b.addMemo(nome, QRectF(x, top, l - 2, 12), texto);
        if (direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return &m;
    };
    // A group header without a condition, repeated on each page: it serves as the column headings.
    // Centre codes go on the upper row and descriptions on the lower, level with the fixed titles.
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, largura, 28));
    cab.setRepeatOnEveryPage(true);
    memo(cab, QStringLiteral("mhdCategoria"), 0, 14, lCodigo, QStringLiteral("Categoria"), false);
    memo(cab, QStringLiteral("mhdDescricao"), xDescricao, 14, lDescricao, QString::fromUtf8("Descrição"), false);
    for (int i = 0; i < n; ++i) {
        memo(cab, QStringLiteral("cabCC%1").arg(i + 1), inicio + i * coluna, 0, coluna, CodigoNaMascara(MascaraCentro, lido.Centros[i]), true);
        memo(cab, QStringLiteral("cabDescricao%1").arg(i + 1), inicio + i * coluna, 14, coluna, lido.Descricoes.value(i), true);
    }
    memo(cab, QStringLiteral("mhdTotal"), inicio + n * coluna, 14, coluna, QStringLiteral("Total"), true);
    report::Band &origem = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndOrigem"), QRectF(0, 70, largura, 13));
    // A new heading comes out when Origem changes from one row to the next. This holds together
    // because Item keeps the order of LerCategoriaCentro, receipts first and then payments.
    origem.setCondition(QStringLiteral("[Item.\"Origem\"]"));
    memo(origem, QStringLiteral("mdtOrigem"), 0, 0, lCodigo + lDescricao, QStringLiteral("[Item.\"Descrição Origem\"]"), false);
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndItem"), QRectF(0, 86, largura, 13));
    det.setDataset(QStringLiteral("Item"));
    memo(det, QStringLiteral("detItem"), 0, 0, lCodigo, QStringLiteral("[Item.\"Categoria\"]"), false);
    memo(det, QStringLiteral("mdtDescricao"), xDescricao, 0, lDescricao, QStringLiteral("[Item.\"Descrição da Categoria\"]"), false);
    for (int i = 0; i < n; ++i)
        memo(det, QStringLiteral("mdtValor%1").arg(i + 1), inicio + i * coluna, 0, coluna, QStringLiteral("[Item.\"Valor%1\"]").arg(i + 1), true);
    memo(det, QStringLiteral("mdtTotal"), inicio + n * coluna, 0, coluna, QStringLiteral("[Item.\"Total\"]"), true);
    // A second master band, printed after the category lines; it reuses their column positions so
    // that the summary falls under the values it adds up.
    report::Band &res = p.addBand(report::BandType::MasterData, QStringLiteral("bndFluxo"), QRectF(0, 110, largura, 13));
    res.setDataset(QStringLiteral("Fluxo"));
    memo(res, QStringLiteral("mdtFluxo"), 0, 0, lCodigo + lDescricao, QStringLiteral("[Fluxo.\"Descrição\"]"), false);
    for (int i = 0; i < n; ++i)
        memo(res, QStringLiteral("mdtFluxo%1").arg(i + 1), inicio + i * coluna, 0, coluna, QStringLiteral("[Fluxo.\"Valor%1\"]").arg(i + 1), true);
    memo(res, QStringLiteral("mdtFluxoTotal"), inicio + n * coluna, 0, coluna, QStringLiteral("[Fluxo.\"Total\"]"), true);
}

// ---------------------------------------------------------------------------------------------

TRelCategoriaCentroDeCusto::TRelCategoriaCentroDeCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelCategoriaCentroDeCusto"));
    setWindowTitle(QStringLiteral("Categoria por Centro de Custo"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaCategoria"));
    auto *grade = new QGridLayout(painel);
    grade->setVerticalSpacing(4);
    grade->setContentsMargins(4, 4, 4, 4);
    // Makes a check box, has its state remembered under "<name>.Checked" and ties each toggle to
    // AtualizarControles. The object name is therefore part of the storage key: renaming a box
    // loses its remembered state. The box is captured by value because these functions are called
    // after the constructor has returned.
    const auto marca = [&](const QString &nome, const QString &texto, QWidget *pai, QLayout *l) {
        auto *c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        l->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
        return c;
    };

    auto *grbOrigem = new QGroupBox(QStringLiteral("Origem"), painel);
    grbOrigem->setObjectName(QStringLiteral("grbOrigem"));
    auto *lo = new QVBoxLayout(grbOrigem);
    ckbPagar = marca(QStringLiteral("ckbPagar"), QStringLiteral("Contas a Pagar"), grbOrigem, lo);
    ckbReceber = marca(QStringLiteral("ckbReceber"), QStringLiteral("Contas a Receber"), grbOrigem, lo);
    ckbPrevisoesPgtos = marca(QStringLiteral("ckbPrevisoesPgtos"), QString::fromUtf8("Previsões de pagamentos"), grbOrigem, lo);
    ckbPrevisoesRctos = marca(QStringLiteral("ckbPrevisoesRctos"), QString::fromUtf8("Previsões de recebimentos"), grbOrigem, lo);
    cbxDiferenca = marca(QStringLiteral("cbxDiferenca"), QStringLiteral("Valor bruto a receber"), grbOrigem, lo);
    cbxValorBruto = marca(QStringLiteral("cbxValorBruto"), QStringLiteral("Valor bruto"), grbOrigem, lo);
    grade->addWidget(grbOrigem, 0, 0, 2, 1);

    grbSituacao = new QGroupBox(QString::fromUtf8("Situação"), painel);
    grbSituacao->setObjectName(QStringLiteral("grbSituacao"));
    auto *ls = new QVBoxLayout(grbSituacao);
    ckbQuitados = marca(QStringLiteral("ckbQuitados"), QStringLiteral("Quitados"), grbSituacao, ls);
    ckbPendentes = marca(QStringLiteral("ckbPendentes"), QStringLiteral("Pendentes"), grbSituacao, ls);
    chkCompetencia = marca(QStringLiteral("chkCompetencia"), QString::fromUtf8("Considerar data de competência"), grbSituacao, ls);
    chkEmissao = marca(QStringLiteral("chkEmissao"), QString::fromUtf8("Considerar data de emissão"), grbSituacao, ls);
    grade->addWidget(grbSituacao, 0, 1);

    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    periodo->setObjectName(QStringLiteral("grbPeriodo"));
    auto *lp = new QGridLayout(periodo);
    edtDataini = DataGuardada(periodo, QStringLiteral("edtDataini"), Memoria);
    edtDatafin = DataGuardada(periodo, QStringLiteral("edtDatafin"), Memoria);
    auto *lDe = new QLabel(QStringLiteral("De:"), periodo);
    lDe->setBuddy(edtDataini);
    auto *lAte = new QLabel(QString::fromUtf8("Até:"), periodo);
    lAte->setBuddy(edtDatafin);
    lp->addWidget(lDe, 0, 0);
    lp->addWidget(edtDataini, 0, 1);
    lp->addWidget(lAte, 0, 2);
    lp->addWidget(edtDatafin, 0, 3);
    auto *lNivel = new QLabel(QString::fromUtf8("Totalizar no nível "), periodo);
    edtNivel = new QSpinBox(periodo);
    edtNivel->setObjectName(QStringLiteral("edtNivel"));
    edtNivel->setRange(0, 99);
    // The starting level, in force until a remembered value replaces it.
    edtNivel->setValue(9);
    lNivel->setBuddy(edtNivel);
    Memoria.addInteger(QStringLiteral("edtNivel.Value"), [this] { return edtNivel->value(); }, [this](int v) { edtNivel->setValue(v); });
    lp->addWidget(lNivel, 1, 0, 1, 2);
    lp->addWidget(edtNivel, 1, 2);
    auto *ln = new QVBoxLayout;
    chkIncluirNiveisSuperiores = marca(QStringLiteral("chkIncluirNiveisSuperiores"), QString::fromUtf8("incluindo níveis superiores"), periodo, ln);
    ckbRatear = marca(QStringLiteral("ckbRatear"), QString::fromUtf8("Ratear valores para níveis inferiores"), periodo, ln);
    // This already fires toggled, and so AtualizarControles, while the list of centres does not
    // exist yet; the check on clbCCusto there is what lets these defaults be set here.
    chkIncluirNiveisSuperiores->setChecked(true);
    ckbRatear->setChecked(true);
    // as the other cash-flow windows: both documents and the settled ones, until the operator's own come back
    for (QCheckBox *c : {ckbPagar, ckbReceber, ckbQuitados})
        c->setChecked(true);
    lp->addLayout(ln, 2, 0, 1, 4);
    auto *lMoeda = new QLabel(QString::fromUtf8("Moeda para emissão:"), periodo);
    edtMoeda = new QLineEdit(periodo);
    edtMoeda->setObjectName(QStringLiteral("edtMoeda"));
    edtMoeda->setMaxLength(5);
    lMoeda->setBuddy(edtMoeda);
    // textEdited answers to typing and not to setText, so putting the upper-case text back does
    // not call this handler again.
    connect(edtMoeda, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper())
            edtMoeda->setText(t.toUpper());
    });
    Memoria.addText(QStringLiteral("edtMoeda.Text"), [this] { return edtMoeda->text(); }, [this](const QString &v) { edtMoeda->setText(v); });
    cbxMoeda = new QComboBox(periodo);
    cbxMoeda->setObjectName(QStringLiteral("cbxMoeda"));
    lp->addWidget(lMoeda, 3, 0, 1, 2);
    lp->addWidget(edtMoeda, 3, 2);
    lp->addWidget(cbxMoeda, 3, 3);
    grade->addWidget(periodo, 1, 1);

    auto *grbCCusto = new QGroupBox(QStringLiteral("Centros de Custos a reportar"), painel);
    grbCCusto->setObjectName(QStringLiteral("grbCCusto"));
    auto *lcc = new QVBoxLayout(grbCCusto);
    clbCCusto = new QListWidget(grbCCusto);
    clbCCusto->setObjectName(QStringLiteral("clbCCusto"));
    clbCCusto->setAccessibleName(QStringLiteral("Centros de Custos a reportar"));
    clbCCusto->setSelectionMode(QAbstractItemView::ExtendedSelection);
    clbCCusto->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(clbCCusto, &QWidget::customContextMenuRequested, this, [this](const QPoint &pt) {
        QMenu menu(clbCCusto);
        menu.addAction(QStringLiteral("Marcar todas"), this, [this] { MarcarCentros(true); });
        menu.addAction(QStringLiteral("Desmarcar todas"), this, [this] { MarcarCentros(false); });
        menu.exec(clbCCusto->mapToGlobal(pt));
    });
    lcc->addWidget(clbCCusto);
    grade->addWidget(grbCCusto, 0, 2, 2, 1);
    // What is remembered is the text of the marked items, not their codes. A centre whose listed
    // text changes is no longer recognised as marked.
    Memoria.addStrings(QStringLiteral("strCCusto.Strings"), [this] { return strCCusto; }, [this](const QStringList &v) { strCCusto = v; });
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    clbCampos->hide();
    lblOrdem->hide();
    // A hidden box may still come back checked from the memory; Vale disregards it for that
    // reason.
    chkCompetencia->setVisible(UsaDataDeCompetencia());

    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // Apart from [Valor total do documento], the aliases are the ones kBase gives its columns.
        // Origem is a null cast to a character type, so the column has a type although no value is
        // selected for it.
        Campos.setSql(QString::fromUtf8(
            "select * from (select cast(NULL as char(1)) as Origem,DOCREC.Obra,DOCREC.CLIENTE as Cadastro,DOCRECCC.CONTAEV as Categoria,"
            "DOCRECCC.CONTACC as CentroDeCusto,DOCREC.DATAVENC as Data,DOCRECCC.VALOR as Valor,DOCREC.SITPGTO as [Situação],"
            "DOCREC.CODCONTA as Conta,DOCREC.NUMINT as Interno,DOCREC.HISTORICO as [Histórico],DOCREC.CODDOC as [Código do documento],"
            "DOCREC.NUMDOC as [Número do documento],DOCREC.SERDOC as [Série do documento],DOCREC.DATAPGTO as [Data do pagamento],"
            "DOCREC.DATAVENC as [Data do vencimento],DOCREC.DATAEMI as [Data de emissão],DOCREC.DATACOMP as [Data de competência],"
            "DOCREC.LOCAL as Local,DOCREC.FILIAL as Filial,DOCREC.VALORLCTO as [Valor total do documento] "
            "from DOCREC join DOCRECCC on DOCRECCC.NUMDOC = DOCREC.NUMINT where DOCREC.NUMINT = -1) t"));
        Campos.open();
        db::Dataset moedas(QStringLiteral("qryMoedaDescricao"));
        ListarMoedas(moedas, ModuloDados->Geral, cbxMoeda);
    }
    // Kept for a call after RestaurarMemorias, when edtMoeda holds the remembered currency and the
    // combo has to show the same one.
    const auto mostrarMoeda = LigarMoeda(this, edtMoeda, cbxMoeda);
    // Rebuilds the remembered list from the ticks, in list order, at each changed item. Code that
    // changes many items must block the list's signals, or strCCusto would be rewritten from a
    // half-finished state.
    connect(clbCCusto, &QListWidget::itemChanged, this, [this] {
        strCCusto.clear();
        for (int i = 0; i < clbCCusto->count(); ++i)
            if (clbCCusto->item(i)->checkState() == Qt::Checked)
                strCCusto << clbCCusto->item(i)->text();
        AtualizarControles();
    });
    for (QDateEdit *d : {edtDataini, edtDatafin})
        connect(d, &QDateEdit::dateChanged, this, [this] { AtualizarControles(); });
    Inicializar();
    RestaurarMemorias();
    PrepararOpcoes();
    mostrarMoeda();
    AplicarEscolhasGuardadas();
    edtDataini->setFocus();
}

TRelCategoriaCentroDeCusto::~TRelCategoriaCentroDeCusto() = default;

// Settles the restored choices once the list is filled: first the exclusive pairs, then the ticks
// of the centres. It must follow PrepararOpcoes, since there are no items to tick before it.
void TRelCategoriaCentroDeCusto::AplicarEscolhasGuardadas()
{
    // both boxes of a pair stored as checked: the gross value and the issue date win
    if (cbxValorBruto->isChecked() && cbxDiferenca->isChecked())
        cbxDiferenca->setChecked(false);
    if (chkEmissao->isChecked() && chkCompetencia->isChecked())
        chkCompetencia->setChecked(false);
    // The remembered texts leave this method as they came in, including those of centres not
    // listed at present; they are dropped at the next tick, when strCCusto is rebuilt from the
    // list.
    const QStringList guardados = strCCusto;
    {
        const QSignalBlocker b(clbCCusto);
        for (int i = 0; i < clbCCusto->count(); ++i)
            clbCCusto->item(i)->setCheckState(guardados.contains(clbCCusto->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    strCCusto = guardados;
    AtualizarControles();
}

// Marks or clears the whole list with signals blocked, so the remembered list is rebuilt and the
// buttons are updated once instead of once per item.
void TRelCategoriaCentroDeCusto::MarcarCentros(bool marcar)
{
    TAmpulheta ampulheta;
    {
        const QSignalBlocker b(clbCCusto);
        MarcarTodas(clbCCusto, marcar);
    }
    strCCusto.clear();
    // With `marcar` false the loop ends before its first turn and the list stays empty, as cleared
    // above.
    for (int i = 0; marcar && i < clbCCusto->count(); ++i)
        strCCusto << clbCCusto->item(i)->text();
    AtualizarControles();
}

// Fills the list of centres. The constructor calls it after restoring strCCusto, which goes into
// the filling along with codigos_, the codes behind the displayed texts.
void TRelCategoriaCentroDeCusto::PrepararOpcoes()
{
    TRelatorioFrp::PrepararOpcoes();
    if (!ModuloDados || !clbCCusto)
        return;
    // Filling the list would fire itemChanged, and its handler would replace the remembered
    // centres with the few items added so far.
    const QSignalBlocker b(clbCCusto);
    // only the cost centres the operator may use, the codes bound
    const TRestricaoSQL r = MontarRestricaoOperador(restricao_, QString(), QStringLiteral("CONTACC"), troCentroCusto);
    db::Dataset cc(QStringLiteral("qryCCusto"));
    cc.setConnection(&ModuloDados->Empresa);
    cc.setLockType(db::LockType::ReadOnly);
    // Without a restriction the condition is an empty line and the query lists all centres.
    cc.setSql(QStringList{QStringLiteral("SELECT LCBA9.CONTACC, LCBA9.A09_DESCST"), QStringLiteral("FROM LCBA9"),
                          r.Condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + r.Condicao, QStringLiteral("ORDER BY CONTACC")});
    // Each value is set only when the statement really has a parameter of that name, so a
    // restriction without a condition needs no special case.
    for (const auto &[nome, valor] : r.Parametros)
        if (db::Param *p = cc.findParam(nome))
            p->setValue(valor);
    cc.open();
    ListarCentrosDeCusto(cc, ModuloDados->Empresa, clbCCusto, codigos_, strCCusto);
}

// Goes from the ticked texts back to the codes through codigos_, which PrepararOpcoes fills; the
// codes are what the engine and the column order work with.
QStringList TRelCategoriaCentroDeCusto::CentrosMarcados() const { return CodigosMarcados(clbCCusto, codigos_); }

// Tells whether a choice counts. isHidden is asked instead of !isVisible, because a box inside a
// window not yet shown is invisible without being hidden. isEnabled also covers the parents: with
// grbSituacao disabled, both date choices stop counting even when ticked.
bool TRelCategoriaCentroDeCusto::Vale(const QCheckBox *c) const { return !c->isHidden() && c->isEnabled() && c->isChecked(); }

// Makes the dependent boxes agree and enables the buttons. Its own setChecked calls fire toggled
// and enter it again; this ends because each of them only unchecks, and unchecking a box already
// clear emits nothing.
void TRelCategoriaCentroDeCusto::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // Reached during construction, when the first defaults are set before the list exists.
    if (!clbCCusto)
        return;
    const bool pagar = ckbPagar->isChecked(), receber = ckbReceber->isChecked();
    grbSituacao->setEnabled(receber || pagar);
    // one of a pair checked unchecks and disables the other
    if (cbxValorBruto->isChecked() && cbxDiferenca->isChecked())
        cbxDiferenca->setChecked(false);
    // The tax difference belongs to receivables and the gross value to payables, and each blocks
    // the other. A box that becomes disabled is also cleared: unchecking "Contas a Pagar" clears
    // "Valor bruto", and that nested call frees "Valor bruto a receber" if receivables are on.
    cbxDiferenca->setEnabled(receber && !cbxValorBruto->isChecked());
    cbxValorBruto->setEnabled(pagar && !cbxDiferenca->isChecked());
    if (!cbxDiferenca->isEnabled())
        cbxDiferenca->setChecked(false);
    if (!cbxValorBruto->isEnabled())
        cbxValorBruto->setChecked(false);
    if (chkEmissao->isChecked() && chkCompetencia->isChecked())
        chkCompetencia->setChecked(false);
    // The competence date also needs documents on one of the two sides. The box is cleared as soon
    // as it is disabled, so no invisible choice is left behind.
    chkCompetencia->setEnabled((pagar || receber) && !chkEmissao->isChecked());
    chkEmissao->setEnabled(!chkCompetencia->isChecked());
    if (!chkCompetencia->isEnabled())
        chkCompetencia->setChecked(false);
    // Forecasts satisfy both tests by themselves, having no settled or pending state to choose: a
    // payment forecast with one centre enables the buttons, while "Contas a Pagar" with neither
    // "Quitados" nor "Pendentes" does not.
    const bool origem = pagar || receber || ckbPrevisoesPgtos->isChecked() || ckbPrevisoesRctos->isChecked();
    const bool situacao = ckbQuitados->isChecked() || ckbPendentes->isChecked() || ckbPrevisoesPgtos->isChecked()
                          || ckbPrevisoesRctos->isChecked();
    const bool pode = !CentrosMarcados().isEmpty() && origem && situacao;
    btnImprimir->setEnabled(pode);
    btnVisualizar->setEnabled(pode);
}

// Text of the choices for the printed report, one topic per line: origins, situation, period if
// there is one, currency.
QString TRelCategoriaCentroDeCusto::DescricaoDasOpcoes()
{
    QStringList origens;
    for (QCheckBox *c : {ckbReceber, ckbPagar, ckbPrevisoesRctos, ckbPrevisoesPgtos})
        if (c->isChecked())
            origens << c->text();
    QString texto = origens.join(QStringLiteral("; ")) + u'\n';
    const bool p = ckbPendentes->isChecked(), q = ckbQuitados->isChecked();
    // The joining "e " appears when both are ticked: "Pendentes e Quitados". With neither, the
    // line stays empty.
    texto += (p ? QStringLiteral("Pendentes ") : QString()) + (p && q ? QStringLiteral("e ") : QString()) + (q ? QStringLiteral("Quitados") : QString());
    const QDate de = DataOpcional(edtDataini), ate = DataOpcional(edtDatafin);
    // Without either limit the period line is left out, together with the note on which date was
    // used, as that note is appended to the same line.
    if (de.isValid() || ate.isValid()) {
        texto += u'\n';
        if (de.isValid() && ate.isValid())
            texto += QString::fromUtf8("Período: De ") + Curta(de) + QStringLiteral(" a ") + Curta(ate);
        else if (de.isValid())
            texto += QString::fromUtf8("Período: A partir de ") + Curta(de);
        else
            texto += QString::fromUtf8("Período: Até ") + Curta(ate);
        if (Vale(chkCompetencia))
            texto += QString::fromUtf8(" considerando data de competência");
        else if (Vale(chkEmissao))
            texto += QString::fromUtf8(" considerando data de emissão");
    }
    const QString moeda = edtMoeda->text().trimmed();
    texto += u'\n' + (moeda.isEmpty() ? QStringLiteral("Valores em real") : QStringLiteral("Valores em ") + moeda);
    if (cbxValorBruto->isChecked())
        texto += QString::fromUtf8(" considerando o valor bruto nas notas de serviço");
    return texto;
}

// Adds the operator's cost-centre restriction to the base's filter text, from the same restricao_
// that PrepararOpcoes uses to narrow the list.
QString TRelCategoriaCentroDeCusto::ObterDescricaoDoFiltro()
{
    return DescreverRestricoesOperador(restricao_, TRelatorioFrp::ObterDescricaoDoFiltro(), troCentroCusto);
}

// Turns kBase into the statement for the present choices by replacing its marks. Marks without a
// matching choice remain as SQL comments, so the statement stays valid in any combination.
QString TRelCategoriaCentroDeCusto::MontarConsulta() const
{
    QString sql = ModeloCategoriaCentroDeCusto();
    if (Vale(chkCompetencia)) {
        // Searching for the column with its comment limits the change to the Data expression; the
        // plain DATAVENC and DATAPGTO columns further down keep their meaning. A document without
        // a competence date falls back on its due or payment date.
        sql.replace(QStringLiteral("DATAVENC/*DATACOMP*/"), QStringLiteral("coalesce(DATACOMP,DATAVENC)"));
        sql.replace(QStringLiteral("DATAPGTO/*DATACOMP*/"), QStringLiteral("coalesce(DATACOMP,DATAPGTO)"));
    }
    if (Vale(chkEmissao)) {
        // Both branches of the case become the issue date, so settled and pending documents are
        // placed in the period by the same date.
        sql.replace(QStringLiteral("DATAVENC/*DATACOMP*/"), QStringLiteral("DATAEMI"));
        sql.replace(QStringLiteral("DATAPGTO/*DATACOMP*/"), QStringLiteral("DATAEMI"));
    }
    if (Vale(cbxValorBruto)) {
        QStringList linhas = sql.split(u'\n');
        // Index 7 is the value line, counting from 0. The date replacements above add no line
        // breaks, so the index still holds here; a line inserted earlier in kBase would move it. A
        // share of 30 in a document of 100 whose items total 120 becomes 120 * 30 / 100 = 36.
        linhas[7] = QString::fromUtf8(kValorBruto);
        sql = linhas.join(u'\n');
    }
    if (cbxDiferenca->isChecked() && cbxDiferenca->isEnabled())
        sql.replace(QStringLiteral("/*DifImpostos*/"), DiferencaCategoriaCentroDeCusto());
    return sql;
}

// Takes a snapshot of the window for the engine. The order of CentrosDeCusto carries through to
// the columns of the report.
TOpcoesFluxo TRelCategoriaCentroDeCusto::Opcoes() const
{
    TOpcoesFluxo o;
    o.CentrosDeCusto = CentrosMarcados();
    o.Pagar = ckbPagar->isChecked();
    o.Receber = ckbReceber->isChecked();
    o.PrevisoesPagamento = ckbPrevisoesPgtos->isChecked();
    o.PrevisoesRecebimento = ckbPrevisoesRctos->isChecked();
    o.Quitados = ckbQuitados->isChecked();
    o.Pendentes = ckbPendentes->isChecked();
    o.Moeda = edtMoeda->text().trimmed();
    o.DataInicial = DataOpcional(edtDataini);
    o.DataFinal = DataOpcional(edtDatafin);
    o.Nivel = edtNivel->value();
    o.IncluirNiveisSuperiores = chkIncluirNiveisSuperiores->isChecked();
    o.Ratear = ckbRatear->isChecked();
    return o;
}

// Runs the report: statement with filter, engine, then the preview that takes the engine over.
// Returns null without the data module, and leaves by EAbort when the engine reports that nothing
// was generated.
TVisualizacaoDeRelatorio *TRelCategoriaCentroDeCusto::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    if (!ModuloDados)
        return nullptr;
    TFluxoEvolucao evolucao(this);
    // The progress window is a local object, so it must not free itself when it closes.
    evolucao.LiberarAoFechar = false;
    auto motor = std::make_unique<TdtmDadosFluxoCaixa>(&evolucao);
    // the filter's values travel bound, as the statement's parameters
    db::Dataset consulta(QStringLiteral("qryBase"));
    // The statement must be in place before the filter is applied; what goes to the engine is the
    // text and the parameters as they stand afterwards.
    consulta.setSql(MontarConsulta());
    AplicarFiltro(consulta);
    motor->qryBase = consulta.sqlText();
    for (int i = 0; i < consulta.params().count(); ++i) {
        const db::Param &p = consulta.params()[i];
        // Parameters without a value are not handed on.
        if (!p.value().isNull())
            motor->Parametros.append({p.name(), p.value()});
    }
    const TOpcoesFluxo o = Opcoes();
    evolucao.Iniciar();
    const bool gerado = motor->GerarPorCentroDeCusto(o);
    // Comes before the result is tested, so the progress window is finished in both outcomes.
    evolucao.Terminar(false);
    if (!gerado)
        throw EAbort();
    auto *v = new TRelCategoriaCentroDeCustoVisualizacao(ui::mainWindow());
    // The very list the engine ran with, not a fresh reading of the ticks: Ordem in the result
    // table is taken as a position in it.
    v->Centros = o.CentrosDeCusto;
    v->MascaraCategoria = motor->Mascara(false);
    v->MascaraCentro = motor->Mascara(true);
    // Moved after the two masks are read, because `motor` is empty from here on, and before
    // MontarRelatorio, which takes the table name from it.
    v->Motor = std::move(motor);
    v->MontarRelatorio();
    return v;
}

// Opens what is still closed and puts the preview's datasets back on their first row, so that
// output starts at the beginning. Does nothing when the current preview is absent or of another
// class.
void TRelCategoriaCentroDeCusto::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelCategoriaCentroDeCustoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    for (db::Dataset *d : {&tela->Item, &tela->Fluxo, &tela->Periodo, &tela->Valor}) {
        // A query that MontarRelatorio has not given its SQL cannot be opened; the local datasets
        // have no SQL either, but hold rows of their own.
        if (d->sql().isEmpty() && !d->isLocal())
            continue;
        if (!d->isActive())
            d->open();
        d->first();
    }
}

// The requester passes into the window's ownership, and the window becomes a child of the main
// one.
void AbrirRelCategoriaCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelCategoriaCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
