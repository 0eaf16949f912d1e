/*
 * Builds three stock registers as at the end of a base date: the inventory by fiscal
 * classification, an inventory by product with a grand total, and one grouped by who holds the
 * goods. In each, an option form creates a screen, sets its DATABASE variable and query
 * parameters, and the screen's Calcular turns the rows into the dataset Livro that the cells refer
 * to by name. The second form derives from the first and brings its own screen and query text.
 * Stock is asked for as it stood before the following midnight, so the base date's own movements
 * count.
 */
#include "fiscal/livros/RegistroDeInventario.h"

#include "fiscal/livros/ApuracaoDoICMS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fiscal {

namespace {

// The goods with stock at the end of the base date (:DATA is the next day): stock and average
// cost of the branch's own places, as the stock functions give them.
const char *const kInventario =
    "select r.Numref as Numref, r.Codref as Codref, r.Ident as Ident, r.Codipi as Codipi, r.Unidade as Unidade, r.TipRef as Tipref,\n"
    "  r.CodICMS as codicms, r.[Aplicação] as Aplicacao, e.Estoque as Estoque, e.Valor as Valor\n"
    "from (select r.Numref as Numref, dbo.FBuscarEstoqueInicialNaFilial(:FILIAL, r.Numref, :DATA, NULL, NULL, NULL) as Estoque,\n"
    "        dbo.FBuscarCustoMedioInicialNaFilial(:FILIAL, r.Numref, :DATA, NULL, NULL, NULL) as Valor\n"
    "      from REF r where r.Tipo = 'G' /*Filtro Base Fiscal*/ /*Where*/) e\n"
    "join REF r on r.Numref = e.Numref\n"
    "where coalesce(e.Estoque, 0) > 0\n"
    "order by r.Codipi, r.Numref";

// The impossible condition makes this return columns and no rows: the fields that can be filtered
// are wanted here, not the goods. The form's constructor later pairs these columns by position
// with CamposDoFiltro.
const char *const kCamposDoInventario = "select Numref, Ident, Codref, Codipi, Unidade, TipRef, CodICMS from REF where 1 = 0";

// Shared by the two landscape registers, whose last columns end exactly here: 862 + 128 in one and
// 842 + 148 in the other.
constexpr double kLarguraPaisagem = 990;

// One printed column of the inventory. The name serves twice, as the dataset column to read and as
// the end of the object names beginning with Cab and Det, so it must be unique in the table.
struct TColunaDoInventario {
    const char *nome;
    const char *cabecalho;
    double x, largura;
    const char *formato;  // null: text
};
// Neighbours are 2 units apart. The caption VALORES in the header covers the last three columns,
// from 628 to 990, by fixed numbers that must follow any change here.
const TColunaDoInventario kColunasDoInventario[] = {
    {"NCM", "CLASSIFICAÇÃO FISCAL", 0, 90, nullptr},
    {"Ident", "DISCRIMINAÇÃO", 92, 380, nullptr},
    {"Unidade", "UNIDADE", 474, 50, nullptr},
    {"Estoque", "QUANTIDADE", 526, 100, "#,##0.0000"},
    {"Unitario", "UNITÁRIO", 628, 110, "#,##0.0000"},
    {"Parcial", "PARCIAL", 740, 120, "#,##0.00"},
    {"Total", "TOTAL", 862, 128, "#,##0.00"},
};

// A CNPJ has fourteen characters, the first eight common to all the company's branches. The
// company's number gives those eight, and estab has to bring the remaining six; a shorter raiz is
// taken whole and not padded.
QString CNPJDaFilial(const QString &raiz, const QString &estab)
{
    return raiz.left(8) + estab.trimmed();
}

}

// The base class gets the query without a fiscal base condition, as the options aren't known yet;
// PrepararTelaDeVisualizacao replaces the text before the run. The bracketed names are filled in
// later: FIRMA by Calcular and DATABASE by the form.
TRegistroDeInventarioVisualizacao::TRegistroDeInventarioVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RegistroDeInventarioVisualizacao"), QString::fromUtf8("Registro de Inventário"),
                               Consulta({}, QString()))
{
    // Starts from an empty report, so that the page added next is the only one and holds all the
    // bands.
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraPaisagem, 84));
    Texto(cab, QStringLiteral("memLivro"), QRectF(0, 0, kLarguraPaisagem, 16), QString::fromUtf8("REGISTRO DE INVENTÁRIO"), 12, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("memFirma"), QRectF(0, 20, 600, 11), QStringLiteral("FIRMA: [FIRMA]"), 8);
    Texto(cab, QStringLiteral("memFolha"), QRectF(600, 20, kLarguraPaisagem - 600, 11), QStringLiteral("FOLHA: [PAGINA]"), 8, false, Qt::AlignRight);
    Texto(cab, QStringLiteral("memInscricao"), QRectF(0, 32, 400, 11), QStringLiteral("INSC. ESTADUAL: [Empresa.\"Inscrição\"]"), 8);
    Texto(cab, QStringLiteral("memCNPJ"), QRectF(400, 32, 300, 11), QStringLiteral("CNPJ: [Empresa.\"CNPJ\"]"), 8);
    Texto(cab, QStringLiteral("memData"), QRectF(0, 44, 400, 11), QStringLiteral("ESTOQUES EM: [DATABASE]"), 8);
    Texto(cab, QStringLiteral("CabValores"), QRectF(628, 58, 362, 9), QStringLiteral("VALORES"), 6.5, true, Qt::AlignHCenter);
    for (const TColunaDoInventario &c : kColunasDoInventario)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 70, c.largura, 11), QString::fromUtf8(c.cabecalho), 6.5, true,
              (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    report::Band &dados = FolhasDoLivro(p, 90, kLarguraPaisagem);
    for (const TColunaDoInventario &c : kColunasDoInventario) {
        const QString nome = QString::fromUtf8(c.nome);
        // The cell names a column of Livro, so the names in kColunasDoInventario must be the ones
        // that CalcularInventario gives its lines.
        report::Memo &m = Texto(dados, QStringLiteral("Det") + nome, QRectF(c.x, 0, c.largura, 11), QStringLiteral("[Livro.\"%1\"]").arg(nome), 7, false,
                                (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        // The format decides the alignment too: columns with one are numbers set to the right, the
        // others are text set to the left.
        if (c.formato)
            m.setDisplayFormat(report::DisplayFormat::number(QString::fromUtf8(c.formato)));
    }
}

// Fills the two marks left as SQL comments inside the inner select, after its condition on Tipo,
// which is why both insertions begin with "and". Filtering there keeps the stock functions from
// being needed for goods outside the selection.
QStringList TRegistroDeInventarioVisualizacao::Consulta(const QStringList &basesFiscais, const QString &filtro)
{
    QString sql = QString::fromUtf8(kInventario);
    QString bases;
    // An empty list means no restriction. The mark is then replaced by nothing, and goods of any
    // fiscal base are read.
    if (!basesFiscais.isEmpty()) {
        // the letters come from the ticks, never from what the operator types; a product
        // without a base follows the company's
        QStringList citadas;
        // Quotes inside a base are dropped before it is quoted. A list of A and B gives: and
        // coalesce(r.BaseFiscal, 'U') in ('A','B'). A product with a null base is compared as U.
        for (const QString &b : basesFiscais)
            citadas << u'\'' + QString(b).remove(u'\'') + u'\'';
        bases = QStringLiteral(" and coalesce(r.BaseFiscal, 'U') in (") + citadas.join(u',') + QStringLiteral(") ");
    }
    sql.replace(QStringLiteral("/*Filtro Base Fiscal*/"), bases, Qt::CaseInsensitive);
    // An empty filter leaves the mark in the text, where the server reads it as a comment. The
    // brackets keep an "or" within the filter from reaching past the condition on Tipo.
    if (!filtro.isEmpty())
        sql.replace(QStringLiteral("/*Where*/"), QStringLiteral(" And (") + filtro + QStringLiteral(") "), Qt::CaseInsensitive);
    // Cut back into lines because the query text is kept as a list of strings.
    return sql.split(u'\n');
}

void TRegistroDeInventarioVisualizacao::Calcular()
{
    // The company's data may already be open from an earlier step, and is then used as it stands.
    if (!Empresa.isActive())
        Empresa.open();
    // With no company row the name is printed blank, where reading the field would have no row to
    // read from.
    Relatorio.variables().setValue(QStringLiteral("FIRMA"), Empresa.eof() ? QString() : Empresa.fieldByName(QStringLiteral("Firma")).asString().toUpper());
    // The book is calculated from the query's rows in their own order, by Codipi and then Numref,
    // so the order by clause is part of what the calculation is given.
    Livro = CalcularInventario(LinhasDaConsulta(), LinhasPorFolha);
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), Livro.Linhas));
}

// Delegates with this register's own name and title; TRelRegistroInventario calls the other
// constructor directly with different ones.
TRegistroDeInventario::TRegistroDeInventario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRegistroDeInventario(dono, QStringLiteral("RegistroDeInventario"), QString::fromUtf8("Registro de Inventário"), std::move(solicitante))
{
}

// The order of the steps matters. The controls are created first, then registered with
// MemoriaLocal, and the filter's fields get their full names after Inicializar. The saved values
// are restored after that, and the enabling of the boxes is settled last, from the restored state.
TRegistroDeInventario::TRegistroDeInventario(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, nome, titulo, QString::fromUtf8(kCamposDoInventario), std::move(solicitante), false)
{
    // If the page has another kind of layout, grade is null: the controls still exist and keep
    // their values, but they aren't placed in a grid.
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    edtData = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtData"), 1950);
    // Offers today by the server's clock, so that workstations with a wrong date agree; the local
    // date is used when there is no data module.
    edtData->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *rotulo = new QLabel(QStringLiteral("Data base"), pgnOpcoes);
    rotulo->setBuddy(edtData);
    chbBaseFiscal = new QCheckBox(QStringLiteral("Filtrar base fiscal dos produtos"), pgnOpcoes);
    chbBaseFiscal->setObjectName(QStringLiteral("chbBaseFiscal"));
    gbxBaseFiscal = new QGroupBox(QStringLiteral("Base fiscal"), pgnOpcoes);
    gbxBaseFiscal->setObjectName(QStringLiteral("gbxBaseFiscal"));
    auto *l = new QVBoxLayout(gbxBaseFiscal);
    // Creates a box inside the group and returns it for its member. The object name isn't mere
    // decoration: it becomes the key under which the tick is remembered.
    const auto marca = [&](const char *nome, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), gbxBaseFiscal);
        c->setObjectName(QString::fromUtf8(nome));
        l->addWidget(c);
        return c;
    };
    chbRevenda = marca("chbRevenda", "Revenda");
    chbConsumo = marca("chbConsumo", "Consumo");
    chbIndustrializacao = marca("chbIndustrializacao", "Industrialização");
    if (grade) {
        // ProximaLinha is read here without advancing, so the four rows are reached by adding 0 to
        // 3 to the same value.
        grade->addWidget(rotulo, ProximaLinha(), 0);
        grade->addWidget(edtData, ProximaLinha() + 1, 0, Qt::AlignLeft);
        grade->addWidget(chbBaseFiscal, ProximaLinha() + 2, 0);
        grade->addWidget(gbxBaseFiscal, ProximaLinha() + 3, 0);
    }
    // Must equal the number of rows taken above, so that whatever is placed next starts below
    // them. A control added on a new row raises it.
    AvancarLinha(4);
    modelos::GuardarDatas(MemoriaLocal, {edtData});
    // Each tick is kept as text under a key such as chbRevenda.Checked, written as 1 or 0. On
    // reading, 1 and true in upper or lower case tick the box, and any other text clears it. The
    // lambdas capture the pointer by value because they outlive the loop.
    for (QCheckBox *c : {chbBaseFiscal, chbConsumo, chbIndustrializacao, chbRevenda})
        MemoriaLocal.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                             [c](const QString &t) { c->setChecked(t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0); });
    connect(chbBaseFiscal, &QCheckBox::toggled, this, [this] { AtualizarBaseFiscal(); });
    Inicializar();
    // The filter's condition belongs in the inner select, where REF is called r, so each field is
    // qualified: Codipi becomes r. followed by the quoted Codipi. Fields are paired by position,
    // and the loop stops at the shorter of the two lists.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("r.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
    // Needed even with the signal connected: toggled is emitted when the state changes, so
    // restoring a box to the state it already had wouldn't update the others.
    AtualizarBaseFiscal();
}

// Only enables or disables. The three ticks keep their state while the filter is off and come back
// as they were, which is why the readers of the ticks look at chbBaseFiscal first.
void TRegistroDeInventario::AtualizarBaseFiscal()
{
    const bool ligado = chbBaseFiscal->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{gbxBaseFiscal, chbRevenda, chbConsumo, chbIndustrializacao})
        w->setEnabled(ligado);
}

// Returns the bases to keep, or an empty list when the filter is off, which Consulta takes as no
// restriction. The company's own base goes along with the ticks, since a product without one
// follows the company's.
QStringList TRegistroDeInventario::BasesFiscais() const
{
    if (!chbBaseFiscal->isChecked())
        return {};
    // Stays empty when there is no connected company database, and the ticks are then passed on
    // without a company base.
    QString daEmpresa;
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        db::Dataset q(QStringLiteral("BaseDaEmpresa"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // An aggregate with no grouping returns one row even from an empty table, with a null in
        // it, so the query doesn't yield several bases to choose from.
        q.setSql(QStringLiteral("select max(BaseFiscal) from PEMPRESA"));
        q.open();
        if (!q.eof())
            daEmpresa = q.field(0).asString();
    }
    // The arguments go Consumo, Revenda, Industrialização, not in the order of the boxes on the
    // form. All three are plain bools, so the compiler wouldn't notice a swap.
    return BasesFiscaisDoFiltro(chbConsumo->isChecked(), chbRevenda->isChecked(), chbIndustrializacao->isChecked(), daEmpresa);
}

// Stops the run by throwing EErro with the message for the operator. Both forms that use it call
// it before creating the screen, so a refused option leaves no screen behind.
void TRegistroDeInventario::ValidarOpcoes() const
{
    // With the filter on and nothing ticked there would be no base to ask for, and an empty list
    // would mean the opposite: all of them.
    if (chbBaseFiscal->isChecked() && !chbRevenda->isChecked() && !chbConsumo->isChecked() && !chbIndustrializacao->isChecked())
        throw EErro(QString::fromUtf8("Você deve definir pelo menos um tipo de base fiscal a filtrar"));
    // The field's minimum date counts as not filled in, so that day itself can't be used as a base
    // date.
    if (!edtData->date().isValid() || edtData->date() == edtData->minimumDate())
        throw EErro(QString::fromUtf8("Você deve definir a data base"));
}

// Validates first and creates afterwards. The screen is a child of the main window, not of this
// form.
TVisualizacaoDeRelatorio *TRegistroDeInventario::CriarTelaDeVisualizacao()
{
    ValidarOpcoes();
    return new TRegistroDeInventarioVisualizacao(ui::mainWindow());
}

// The base's preparation comes first and this query text after it, so the text set here is the one
// left for the run. Without a screen there is nothing to prepare.
void TRegistroDeInventario::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    tela->Relatorio.variables().setValue(QStringLiteral("DATABASE"), edtData->date().toString(QStringLiteral("dd/MM/yyyy")));
    // The text depends on the options, which may have changed since the last run, so the query is
    // closed and given its new text; rows read under the old options can't be reused.
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoLivro());
}

QStringList TRegistroDeInventario::ConsultaDoLivro() const
{
    return TRegistroDeInventarioVisualizacao::Consulta(BasesFiscais(), QString());
}

// Sets DATA on every dataset of the screen that has such a parameter and passes over the others.
// The stock functions give the position before the moment they receive, so a base date on the 31st
// is sent as 00:00 of the 1st, and the movements of the 31st are included.
void TRegistroDeInventario::PassarParametros()
{
    TLivroFiscal::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // stock and cost before the next day: those at the end of the base date
    for (db::Dataset *d : tela->DataSets())
        if (db::Param *p = d->params().find(QStringLiteral("DATA")))
            p->setValue(QDateTime(edtData->date().addDays(1), QTime(0, 0)));
}

// Describes the options used: the branch, the base date and, when the filter is on, the ticked
// bases. Ticks left over while the filter is off aren't listed, since they have no effect on the
// book.
QString TRegistroDeInventario::DescricaoDasOpcoes()
{
    QString d = QStringLiteral("Filial: ") + edtFilial->text() + u' ' + cbxFilial->currentText() + QStringLiteral("\r\nData Base: ") +
                edtData->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (chbBaseFiscal->isChecked()) {
        QStringList tipos;
        if (chbConsumo->isChecked())
            tipos << QStringLiteral("Consumo");
        if (chbRevenda->isChecked())
            tipos << QStringLiteral("Revenda");
        if (chbIndustrializacao->isChecked())
            tipos << QString::fromUtf8("Industrialização");
        d += QStringLiteral("\r\n Bases Fiscais: ") + tipos.join(QStringLiteral(", "));
    }
    return d;
}

namespace {

// The goods with stock and cost at the end of the base date, by product.
const char *const kInventarioAnterior =
    "select r.Numref as Numref, r.Ident as Ident, r.Codref as Codref, coalesce(r.DESCRICAO, r.Ident) as Descricao, r.Codipi as Codipi,\n"
    "  r.Unidade as Unidade, r.CodICMS as Codicms, e.Estoque as Estoque, e.CustoMedio as [CustoMédio], r.BaseFiscal as BASEFISCAL\n"
    "from (select r.Numref as Numref, dbo.FBuscarEstoqueInicialNaFilial(:FILIAL, r.Numref, :DATA, NULL, NULL, NULL) as Estoque,\n"
    "        dbo.FBuscarCustoMedioInicialNaFilial(:FILIAL, r.Numref, :DATA, NULL, NULL, NULL) as CustoMedio\n"
    "      from REF r where r.Tipo = 'G' /*Filtro Base Fiscal*/ /*Where*/) e\n"
    "join REF r on r.Numref = e.Numref\n"
    "where coalesce(e.Estoque, 0) > 0 and coalesce(e.CustoMedio, 0) > 0\n"
    "order by r.Numref";

// The left join keeps the company's row when no branch matches FILIAL: the name still prints,
// while the state registration and ESTAB come back null.
const char *const kFirmaDaEmpresa =
    "select p.RAZAO_SOC as Firma, f.INCEST as [Inscrição], p.CGC as CGC, f.ESTAB as ESTAB from PEMPRESA p left join FILIAL f on f.FILIAL = :FILIAL";

}

// Like the other inventory's layout but with its own columns and a grand total band. Here the
// company's name is read straight from the Empresa dataset, while CNPJ, TOTALGERAL and DATABASE
// are variables set outside the constructor.
TRelRegistroInventarioVisualizacao::TRelRegistroInventarioVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RelRegistroInventarioVisualizacao"), QString::fromUtf8("Registro de inventário"), Consulta({}))
{
    // Replaces the base's company query, because Calcular needs CGC and ESTAB as separate columns
    // to put the branch's CNPJ together.
    Empresa.setSql(QString::fromUtf8(kFirmaDaEmpresa));
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraPaisagem, 84));
    Texto(cab, QStringLiteral("memLivro"), QRectF(0, 0, kLarguraPaisagem, 16), QString::fromUtf8("REGISTRO DE INVENTÁRIO"), 12, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("detEmpresa"), QRectF(0, 20, 600, 11), QStringLiteral("FIRMA: [Empresa.\"Firma\"]"), 8);
    Texto(cab, QStringLiteral("detPage"), QRectF(600, 20, kLarguraPaisagem - 600, 11), QStringLiteral("FOLHA: [PAGINA]"), 8, false, Qt::AlignRight);
    Texto(cab, QStringLiteral("detInscEst"), QRectF(0, 32, 400, 11), QStringLiteral("INSC. EST.: [Empresa.\"Inscrição\"]"), 8);
    Texto(cab, QStringLiteral("detCNPJ"), QRectF(400, 32, 300, 11), QStringLiteral("CNPJ (MF): [CNPJ]"), 8);
    Texto(cab, QStringLiteral("detData"), QRectF(0, 44, 400, 11), QStringLiteral("ESTOQUES EXISTENTES EM: [DATABASE]"), 8);
    // One table drives the header, the line and the total cell, so the three stay aligned. The
    // names must match those that Calcular gives the lines: CustoMedio is written without the
    // accent that the query's alias has.
    const struct {
        const char *nome, *cabecalho;
        double x, w;
        const char *formato;
    } colunas[] = {{"Codipi", "CLASSIFICAÇÃO FISCAL", 0, 90, nullptr},  {"Numref", "CÓDIGO DO PRODUTO", 92, 80, nullptr},
                   {"Ident", "DISCRIMINAÇÃO", 174, 380, nullptr},        {"Unidade", "UND", 556, 40, nullptr},
                   {"Estoque", "QUANTIDADE", 598, 110, "#,##0.000"},     {"CustoMedio", "UNITÁRIO", 710, 130, "#,##0.0000"},
                   {"Total", "TOTAL", 842, 148, "#,##0.0000"}};
    Texto(cab, QStringLiteral("CabValores"), QRectF(710, 58, 280, 9), QStringLiteral("VALORES"), 6.5, true, Qt::AlignHCenter);
    report::Band &dados = FolhasDoLivro(p, 90, kLarguraPaisagem);
    report::Band &geral = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 130, kLarguraPaisagem, 14));
    // Each pass adds the column's heading to the header and its cell to the line; the Total column
    // also writes the summary.
    for (const auto &c : colunas) {
        const Qt::Alignment a = (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 70, c.w, 11), QString::fromUtf8(c.cabecalho), 6.5, true, a);
        report::Memo &m = Texto(dados, QStringLiteral("Det") + QString::fromUtf8(c.nome), QRectF(c.x, 0, c.w, 11),
                                QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.nome)), 7, false, a);
        if (c.formato)
            m.setDisplayFormat(report::DisplayFormat::number(QString::fromUtf8(c.formato)));
        // Total is the one column summed. Its cell in the summary reuses the column's position,
        // alignment and format, so the grand total prints right under the amounts, with the label
        // ending at 598 + 242 = 840, just before it.
        if (qstrcmp(c.nome, "Total") == 0) {
            Texto(geral, QStringLiteral("GerRotulo"), QRectF(598, 0, 242, 11), QStringLiteral("TOTAL GERAL:"), 7, true, Qt::AlignRight | Qt::AlignTop);
            Texto(geral, QStringLiteral("GerTotal"), QRectF(c.x, 0, c.w, 11), QStringLiteral("[TOTALGERAL]"), 7, true, a)
                .setDisplayFormat(report::DisplayFormat::number(QString::fromUtf8(c.formato)));
        }
    }
}

QStringList TRelRegistroInventarioVisualizacao::Consulta(const QStringList &basesFiscais)
{
    QString sql = QString::fromUtf8(kInventarioAnterior);
    const QString registro = TRegistroDeInventarioVisualizacao::Consulta(basesFiscais, QString()).join(u'\n');
    // the fiscal bases' condition as the register builds it
    const qsizetype i = registro.indexOf(QStringLiteral(" and coalesce(r.BaseFiscal"));
    if (i >= 0)
        sql.replace(QStringLiteral("/*Filtro Base Fiscal*/"), registro.mid(i, registro.indexOf(QStringLiteral(") "), i) + 2 - i));
    return sql.split(u'\n');
}

// Builds the book here, line by line, with no separate calculation function. The company's data is
// opened first for the CNPJ, the lines follow, and the grand total comes last because it needs all
// of them.
void TRelRegistroInventarioVisualizacao::Calcular()
{
    if (!Empresa.isActive())
        Empresa.open();
    QString cnpj;
    if (!Empresa.eof()) {
        const QString raiz = Empresa.fieldByName(QStringLiteral("CGC")).asString().trimmed().left(8);
        const QString estab = Empresa.fieldByName(QStringLiteral("ESTAB")).asString().trimmed();
        // Without the company's root the CNPJ stays blank; a branch part alone is never printed.
        if (!raiz.isEmpty())
            cnpj = CNPJPontuado(raiz + estab);
    }
    Relatorio.variables().setValue(QStringLiteral("CNPJ"), cnpj);
    std::vector<std::vector<double>> somas;
    // Starts the book afresh, so that a second run doesn't add its lines to those of the first.
    Livro = {};
    for (const TLinhaDoLivro &origem : LinhasDaConsulta()) {
        TLinhaDoLivro l;
        // The query leaves out null, zero and negative stock and cost, so both factors are
        // positive here and each line has a value to print.
        const double estoque = origem.Valor(QStringLiteral("Estoque")).toDouble(), custo = origem.Valor(QString::fromUtf8("CustoMédio")).toDouble();
        // Names and values are two parallel lists, and the eight of one must follow the order of
        // the other.
        l.Colunas = QStringList{QStringLiteral("Codipi"), QStringLiteral("Numref"), QStringLiteral("Ident"), QStringLiteral("Unidade"),
                                QStringLiteral("Estoque"), QStringLiteral("CustoMedio"), QStringLiteral("Total"), QStringLiteral("Folha")};
        // Folha comes from the number of lines already stored, before this one is added. With n
        // lines to a sheet, the first n get 0 + 1 = 1, and the next line gets n / n + 1 = 2. Doing
        // the push_back first would move the last line of each sheet to the next one.
        l.Valores = QVariantList{origem.Valor(QStringLiteral("Codipi")), origem.Valor(QStringLiteral("Numref")), origem.Valor(QStringLiteral("Ident")),
                                 origem.Valor(QStringLiteral("Unidade")), estoque, custo, estoque * custo,
                                 int(Livro.Linhas.size() / size_t(LinhasPorFolha)) + 1};
        Livro.Linhas.push_back(std::move(l));
        somas.push_back({estoque * custo});
    }
    // The sum is taken over the unrounded products, so with cents in play it may differ in the
    // last decimal from adding up the printed amounts.
    double total = 0;
    for (const auto &s : somas)
        total += s[0];
    // A book without lines still sets the variable, so the grand total prints as zero and not as
    // the value of an earlier run.
    Relatorio.variables().setValue(QStringLiteral("TOTALGERAL"), total);
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), Livro.Linhas));
}

// Reuses the whole option form of the other inventory under its own object name and title.
TRelRegistroInventario::TRelRegistroInventario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRegistroDeInventario(dono, QStringLiteral("RelRegistroInventario"), QString::fromUtf8("Registro de inventário"), std::move(solicitante))
{
}

// The same checks as the other inventory, made before the screen is created; the screen is what
// differs.
TVisualizacaoDeRelatorio *TRelRegistroInventario::CriarTelaDeVisualizacao()
{
    ValidarOpcoes();
    return new TRelRegistroInventarioVisualizacao(ui::mainWindow());
}

QStringList TRelRegistroInventario::ConsultaDoLivro() const
{
    return TRelRegistroInventarioVisualizacao::Consulta(BasesFiscais());
}

void AbrirRelRegistroInventario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelRegistroInventario(ui::mainWindow(), std::move(solicitante)));
}

namespace {

// What each place held before the day after the base date, with its place's kind, its holder
// and the place's last average cost.
const char *const kPosicoes =
    "select m.Local as Local, m.Produto as Numref, r.Ident as Ident, r.Unidade as Unidade, l.FILIAL as FilialDoLocal,\n"
    "  l.FilialResponsavel as FilialResponsavel, coalesce(l.Terceiro, 'N') as Terceiro, l.NUMCAD as Externo,\n"
    "  c.CGCCPF as CNPJDoTitular, c.NOMECAD as NomeDoTitular, sum(m.Qtde) as Estoque,\n"
    "  (select max(u.CustoMedio) from CustoMedioLocal u where u.LOCAL = m.Local and u.NUMREF = m.Produto\n"
    "     and u.DATA = (select max(x.DATA) from CustoMedioLocal x where x.LOCAL = u.LOCAL and x.NUMREF = u.NUMREF and x.DATA < :DIA)) as Custo\n"
    "from MovEstoque m\n"
    "join LOCAL l on l.LOCAL = m.Local\n"
    "join REF r on r.Numref = m.Produto\n"
    "left join CADASTRO c on c.NUMCAD = case when coalesce(l.Terceiro, 'N') = 'S' then l.ResponsavelTerceiros else l.NUMCAD end\n"
    "where m.Data <= :ANTES and r.Tipo = 'G'\n"
    "group by m.Local, m.Produto, r.Ident, r.Unidade, l.FILIAL, l.FilialResponsavel, l.Terceiro, l.NUMCAD, c.CGCCPF, c.NOMECAD\n"
    "having sum(m.Qtde) > 0";

// The cross join puts the company's CGC beside each branch, giving one row per branch while
// PEMPRESA has a single row. An empty PEMPRESA would give no branches at all.
const char *const kFiliais = "select f.FILIAL as FILIAL, f.DESCFIL as DESCFIL, f.ESTAB as ESTAB, p.CGC as CGC from FILIAL f cross join PEMPRESA p";

}

// Groups the lines on two levels, by kind of possession and then by holder. A group header prints
// when its condition changes value, so the lines must arrive ordered by POSSE and Titular, or the
// same heading would appear more than once.
TRegistroInventarioPorPosseVisualizacao::TRegistroInventarioPorPosseVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RegistroInventarioPorPosseVisualizacao"), QString::fromUtf8("Registro de Inventário Por Posse"),
                               QString::fromUtf8(kPosicoes).split(u'\n'))
{
    // The portrait width, reached by the last column at 598 + 120.
    constexpr double largura = 718;
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 30));
    Texto(cab, QStringLiteral("memLivro"), QRectF(0, 0, largura, 14), QString::fromUtf8("Registro de Inventário Por Posse"), 11, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("memData"), QRectF(0, 16, largura, 11), QString::fromUtf8("Data do inventário: [DATABASE]"), 8);
    report::Band &posse = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndPosse"), QRectF(0, 40, largura, 14));
    // The break follows the POSSE value while the heading prints RotuloDaPosse, so the label can
    // be reworded without changing the grouping.
    posse.setCondition(QStringLiteral("[Livro.\"POSSE\"]"));
    Texto(posse, QStringLiteral("GrpPosse"), QRectF(0, 0, largura, 12), QStringLiteral("[Livro.\"RotuloDaPosse\"]"), 9, true);
    report::Band &titular = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTitular"), QRectF(0, 60, largura, 26));
    titular.setCondition(QStringLiteral("[Livro.\"Titular\"]"));
    Texto(titular, QStringLiteral("GrpTitular"), QRectF(0, 0, largura, 11), QStringLiteral("[Livro.\"CNPJ\"] - [Livro.\"NOMECAD\"]"), 8, true);
    const struct {
        const char *nome, *cabecalho;
        double x, w;
        const char *formato;
    } colunas[] = {{"Produto", "Produto", 0, 330, nullptr},         {"UNIDADE", "Unidade", 332, 50, nullptr},
                   {"UNITARIO", "Valor Unitário", 384, 100, "#,##0.0000"}, {"ESTOQUE", "Estoque", 486, 110, "#,##0.000000"},
                   {"VALOR", "Valor Total", 598, 120, "#,##0.00"}};
    // The line band is created directly, without FolhasDoLivro, as this register isn't divided
    // into numbered sheets. The dataset's name must be the one used in Calcular.
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 90, largura, 11));
    dados.setDataset(QStringLiteral("Livro"));
    for (const auto &c : colunas) {
        const Qt::Alignment a = (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // The column headings go in the holder's band, below its name, and so are repeated for
        // each holder.
        Texto(titular, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 13, c.w, 11), QString::fromUtf8(c.cabecalho), 7, true, a);
        report::Memo &m = Texto(dados, QStringLiteral("Det") + QString::fromUtf8(c.nome), QRectF(c.x, 0, c.w, 11),
                                QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.nome)), 7, false, a);
        if (c.formato)
            m.setDisplayFormat(report::DisplayFormat::number(QString::fromUtf8(c.formato)));
    }
}

// Classifies each stock position by who holds the goods, keeps those of the chosen branch and
// leaves the grouping and labels to CalcularInventarioPorPosse. The branches are read first into a
// hash, so naming a holder takes a lookup and not a query per line.
void TRegistroInventarioPorPosseVisualizacao::Calcular()
{
    struct TFilial {
        QString nome, cnpj;
    };
    QHash<QString, TFilial> filiais;
    db::Dataset f(QStringLiteral("Filiais"));
    if (ModuloDados)
        f.setConnection(&ModuloDados->Empresa);
    f.setLockType(db::LockType::ReadOnly);
    f.setSql(QString::fromUtf8(kFiliais));
    f.open();
    // The codes are trimmed when stored because the lookups below use trimmed codes; padding on
    // either side would make the branch go unfound.
    for (f.first(); !f.eof(); f.next())
        filiais.insert(f.fieldByName(QStringLiteral("FILIAL")).asString().trimmed(),
                       {f.fieldByName(QStringLiteral("DESCFIL")).asString(),
                        CNPJDaFilial(f.fieldByName(QStringLiteral("CGC")).asString(), f.fieldByName(QStringLiteral("ESTAB")).asString())});
    std::vector<TPosicaoDoEstoque> posicoes;
    for (const TLinhaDoLivro &l : LinhasDaConsulta()) {
        const QString filialDoLocal = l.Valor(QStringLiteral("FilialDoLocal")).toString().trimmed();
        const QString responsavel = l.Valor(QStringLiteral("FilialResponsavel")).toString().trimmed();
        // Goods count as held outside when the place has both an outside holder and a branch
        // answering for it. With one of the two missing, the place is treated by its own branch
        // and its Terceiro mark.
        const bool externo = !l.Valor(QStringLiteral("Externo")).isNull() && !responsavel.isEmpty();
        const bool deTerceiro = l.Valor(QStringLiteral("Terceiro")).toString().trimmed().toUpper() == u"S";
        // the branch the goods are of, or that answers for them
        const QString filial = externo ? responsavel : filialDoLocal;
        // The query reads the places of all branches, and the choice is made here because the
        // branch that matters depends on the kind of place. An empty Filial keeps them all.
        if (!Filial.isEmpty() && filial != Filial)
            continue;
        TPosicaoDoEstoque p;
        // Being held outside takes precedence: a place with a holder, a responsible branch and
        // Terceiro = S becomes 3, not 2. With S alone it is 2, and otherwise 1.
        p.Posse = externo ? 3 : deTerceiro ? 2 : 1;
        if (p.Posse == 1) {
            // For the branch's own goods the holder is the branch itself. A code missing from the
            // hash gives an empty name and CNPJ, and the position still enters the book.
            p.CNPJ = filiais.value(filial).cnpj;
            p.Nome = filiais.value(filial).nome;
        } else {
            // For the other two kinds the holder comes from the CADASTRO row joined in the query:
            // ResponsavelTerceiros for places marked as a third party's, NUMCAD for the rest.
            p.CNPJ = l.Valor(QStringLiteral("CNPJDoTitular")).toString().trimmed();
            p.Nome = l.Valor(QStringLiteral("NomeDoTitular")).toString();
        }
        p.Numref = l.Valor(QStringLiteral("Numref")).toLongLong();
        p.Ident = l.Valor(QStringLiteral("Ident")).toString();
        p.Unidade = l.Valor(QStringLiteral("Unidade")).toString();
        p.Estoque = l.Valor(QStringLiteral("Estoque")).toDouble();
        // The cost is the place's own. Where none was recorded before the date it is null and
        // converts to 0, so the goods are listed with their quantity and no value.
        p.Valor = p.Estoque * l.Valor(QStringLiteral("Custo")).toDouble();
        posicoes.push_back(std::move(p));
    }
    Linhas = CalcularInventarioPorPosse(posicoes);
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), Linhas));
}

// Passes an empty field query to the base class, because this form offers no filter, and hides the
// controls it inherits for the filter and the first sheet.
TRegistroInventarioPorPosse::TRegistroInventarioPorPosse(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("RegistroInventarioPorPosse"), QString::fromUtf8("Registro de Inventário Por Posse"), QString(),
                   std::move(solicitante), false)
{
    edtData = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtData"), 1950);
    edtData->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *rotulo = new QLabel(QStringLiteral("Data base"), pgnOpcoes);
    rotulo->setBuddy(edtData);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, ProximaLinha(), 0);
        grade->addWidget(edtData, ProximaLinha() + 1, 0, Qt::AlignLeft);
    }
    // Two rows were used above, the label's and the date's.
    AvancarLinha(2);
    modelos::GuardarDatas(MemoriaLocal, {edtData});
    // no sheets and no filter
    edtPagIni->hide();
    // The label of the sheet field is found through its buddy, so it disappears along with the
    // field; otherwise its caption would remain alone on the page.
    for (QLabel *r : pgnOpcoes->findChildren<QLabel *>())
        if (r->buddy() == edtPagIni)
            r->hide();
    memFiltro->hide();
    btnFiltro->hide();
    cbxIgnorarFiltro->hide();
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroInventarioPorPosse::CriarTelaDeVisualizacao()
{
    return new TRegistroInventarioPorPosseVisualizacao(ui::mainWindow());
}

// Doesn't call the base's version, so the parameters this register uses are set here. It also
// hands the branch to the screen, so it must run before Calcular.
void TRegistroInventarioPorPosse::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // Midnight after the base date. The cost subquery takes the latest record strictly before it,
    // so a cost recorded during the base date is still used.
    const QDateTime dia(edtData->date().addDays(1), QTime(0, 0));
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("DIA")))
            p->setValue(dia);
        // a date kept as its day alone sorts before that day's midnight with its time
        if (db::Param *p = d->params().find(QStringLiteral("ANTES")))
            p->setValue(dia.addMSecs(-1));
        if (db::Param *p = d->params().find(QStringLiteral("FILIAL")))
            p->setValue(edtFilial->text().trimmed());
    }
    // The positions query has no FILIAL parameter, so the branch travels as a field of the screen.
    // It is trimmed because Calcular compares it with trimmed codes.
    if (auto *posse = qobject_cast<TRegistroInventarioPorPosseVisualizacao *>(tela))
        posse->Filial = edtFilial->text().trimmed();
}

// Only the date shown in the heading is set; the query text is fixed in the screen's constructor
// and doesn't depend on the options.
void TRegistroInventarioPorPosse::PrepararTelaDeVisualizacao()
{
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao())
        tela->Relatorio.variables().setValue(QStringLiteral("DATABASE"), edtData->date().toString(QStringLiteral("dd/MM/yyyy")));
}

QString TRegistroInventarioPorPosse::DescricaoDasOpcoes()
{
    QString d = QString::fromUtf8("Data do inventário: ") + edtData->date().toString(QStringLiteral("dd/MM/yyyy"));
    // A blank branch means all of them, so the line is left out instead of naming an empty one.
    if (!edtFilial->text().trimmed().isEmpty())
        d += QStringLiteral("\r\nFilial: ") + edtFilial->text().trimmed() + QStringLiteral(" - ") + cbxFilial->currentText();
    return d;
}

void AbrirRegistroDeInventario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeInventario(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRegistroInventarioPorPosse(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroInventarioPorPosse(ui::mainWindow(), std::move(solicitante)));
}

}
