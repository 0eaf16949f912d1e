/*
 * Builds two monthly sheets, one of settled payments and one of open purchase orders, that share
 * the line type, the reader and the preview class. The kept category list is parsed into lines, a
 * statement summed by category and month is run with the operator's filter, and the reader joins
 * the two in memory. The preview then turns the result into a local dataset with one text field
 * per month, and lays out a landscape page from the same column names. The order matters: the
 * statement is set, then filtered, then read, and only then is the preview made. Each options
 * window also cuts the inner select out of its statement to obtain the filter's fields, so the
 * line breaks and the WHERE marker in those statements are part of the contract.
 */
#include "Sf/relatorios/PlanilhaMensal.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <map>

namespace sf {

namespace {

// "Categorias:" and the link "Editar" beside it, which edits the list kept under `identificador`.
QLabel *LigacaoEditar(QWidget *painel, QGridLayout *grade, int linha, const char *identificador)
{
    grade->addWidget(new QLabel(QStringLiteral("Categorias:"), painel), linha, 0);
    auto *editar = new QLabel(QStringLiteral("<a href=\"#\">Editar</a>"), painel);
    editar->setObjectName(QStringLiteral("lblEditar"));
    editar->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    editar->setFocusPolicy(Qt::StrongFocus);
    // The lambda keeps the bare pointer and converts it at the click, so the text must outlive the
    // label. Both callers pass constants with static storage.
    QObject::connect(editar, &QLabel::linkActivated, editar, [identificador] { EditarCategoriasDaPlanilha(QString::fromUtf8(identificador)); });
    grade->addWidget(editar, linha, 1);
    return editar;
}

// The position in this list is the combo index that is later cast to TBaseDoPedido, so the order
// must follow the enum.
const char *const kBasesDoPedido[] = {"Comprado", "Atendido", "Pendente"};

} // namespace

// Works on the single row of the identifier, creating it in memory when absent, and decides from
// the dataset state after the editor closes whether to write. Errors reach the caller once the
// pending change has been dropped.
void EditarCategoriasDaPlanilha(const QString &identificador)
{
    TAmpulheta ampulheta;
    db::Dataset opcoes(QStringLiteral("qryOpcoes"));
    opcoes.setConnection(&ModuloDados->Empresa);
    opcoes.setSql(QString::fromUtf8("select * from Opções where Identificador=:Identificador"));
    opcoes.paramByName(QStringLiteral("Identificador")).setValue(identificador);
    opcoes.open();
    // A list that was never saved has no row yet. The appended one gives the editor a field to
    // write to, and is cancelled below if that field is still null.
    if (opcoes.isEmpty()) {
        opcoes.append();
        opcoes.fieldByName(QStringLiteral("Identificador")).setValue(identificador);
    }
    try {
        EditarTextoFTO(opcoes.fieldByName(QString::fromUtf8("Opções")), identificador);
        // the editor's save leaves the row in edit; closed without a save, nothing is written
        if (opcoes.state() == db::DatasetState::Insert && opcoes.fieldByName(QString::fromUtf8("Opções")).isNull())
            opcoes.cancel();
        else if (opcoes.state() != db::DatasetState::Browse)
            opcoes.post();
    } catch (...) {
        // A failed edit or post leaves the row pending, so it is cancelled before the error goes
        // on.
        if (opcoes.state() != db::DatasetState::Browse)
            opcoes.cancel();
        throw;
    }
}

// Builds the statement from a share K per order and four selects joined by union all. For one line
// with 10 ordered and 4 delivered, the quantity is 10 for Comprado, 4 for Atendido and 6 for
// Pendente, so K is 1, 0.4 or 0.6. With 12 delivered, Atendido and Pendente both take 10 and K is
// 1. The join to K is an inner one, which is what drops orders without a usable line.
QString SqlDaPlanilhaPorVencimento(TBaseDoPedido base)
{
    // the quantity a line is valued by, one of three fixed forms
    const QString quantidade = base == TBaseDoPedido::Atendido
                                   ? QStringLiteral("case when a.[Qtde entregue] < a.[Qtde pedida] then a.[Qtde entregue] else a.[Qtde pedida] end")
                               : base == TBaseDoPedido::Pendente
                                   ? QStringLiteral("case when a.[Qtde entregue] < a.[Qtde pedida] then a.[Qtde pedida] - a.[Qtde entregue] "
                                                    "else a.[Qtde pedida] end")
                                   : QStringLiteral("a.[Qtde pedida]");
    // K: the share of each order its base stands for
    const QString fator = QString::fromUtf8(
                              "(select a.NUMPED, coalesce(1.0 * sum((a.[Valor unitário] + coalesce(a.[IPI unitário], 0)) * %1) "
                              "/ nullif(sum((a.[Valor unitário] + coalesce(a.[IPI unitário], 0)) * a.[Qtde pedida]), 0), 0) as K "
                              "from PEDIDOATD a where a.[Qtde pedida] > 0 and a.[Valor unitário] > 0 and a.[Qtde entregue] >= 0 "
                              "group by a.NUMPED) k on k.NUMPED = p.NUMPED")
                              .arg(quantidade);
    // The date is left as a placeholder because the same list serves the order's own due date and
    // the instalment's. Both come out as DATAVENC, so one filter condition covers the two. The
    // filter's field query in the constructor names these seven columns.
    const QString campos = QStringLiteral("p.FORNECEDOR, c.CONTACC, %1 as DATAVENC, p.DATAEMI, p.NUMPED, p.LOCAL, p.PEDFOR");
    const QString pedido = QStringLiteral("from PEDIDO p join PEDIDOCC c on c.NUMPED = p.NUMPED ");
    // PAGAR divides in every select below, so orders where it is zero are excluded here.
    const QString aberto = QStringLiteral("p.SITPED in ('A', 'B') and p.PAGAR <> 0");
    // The two conditions are complementary, with null and blanks counting as no category. Each
    // cost centre row therefore falls either in the first pair of selects or in the second, and is
    // not counted twice.
    const QString livre = QStringLiteral("coalesce(rtrim(c.CONTAEV), '') = ''"), ligado = QStringLiteral("coalesce(rtrim(c.CONTAEV), '') <> ''");
    // Example for the first select: PAGAR 1000, category 600, cost centre 500, order value 400 and
    // K 0.4 give 600 x 500 / 1000 = 300, then x 400 / 1000 = 120, then x 0.4 = 48. The leading 1.0
    // keeps integer columns from dividing as integers. Union all matters, as a plain union would
    // merge equal rows and lose their value. The seven texts go in through one arg call, so a
    // percent sign inside one is not taken as a placeholder.
    return QStringLiteral("select Categoria, year(DATAVENC) as Ano, month(DATAVENC) as Mes, sum(Valor) as Valor from (\n"
                          // 1 and 2: the order's categories over a cost centre of no category, at its due date and its instalments'
                          "select %1, e.CONTAEV as Categoria, 1.0 * e.VALOR * c.VALOR / p.PAGAR * p.VALOR / p.PAGAR * k.K as Valor\n"
                          "%2join PEDIDOEV e on e.NUMPED = p.NUMPED join %3\n"
                          "where %4 and %5 and p.VALOR > 0\n"
                          "union all\n"
                          "select %6, e.CONTAEV, 1.0 * e.VALOR * c.VALOR / p.PAGAR * v.VALOR / p.PAGAR * k.K\n"
                          "%2join PEDIDOEV e on e.NUMPED = p.NUMPED join PEDIDOVC v on v.NUMPED = p.NUMPED join %3\n"
                          "where %4 and %5\n"
                          "union all\n"
                          // 3 and 4: a cost centre bound to a category carries it
                          "select %1, c.CONTAEV, 1.0 * c.VALOR * p.VALOR / p.PAGAR * k.K\n"
                          "%2join %3\n"
                          "where %4 and %7 and p.VALOR > 0\n"
                          "union all\n"
                          "select %6, c.CONTAEV, 1.0 * c.VALOR * v.VALOR / p.PAGAR * k.K\n"
                          "%2join PEDIDOVC v on v.NUMPED = p.NUMPED join %3\n"
                          "where %4 and %7\n"
                          ") t /*WHERE*/\n"
                          "group by Categoria, year(DATAVENC), month(DATAVENC)")
        .arg(campos.arg(QStringLiteral("p.DATAVENC")), pedido, fator, aberto, livre, campos.arg(QStringLiteral("v.DATAVENC")), ligado);
}

// The lines "Pessoal", " 101", " 102" give two entries of block Pessoal, numbered 1 and 2. Blank
// lines are skipped, a block with no category leaves no entry, and a category before the first
// block gets an empty block name. Repeated codes stay as separate entries.
std::vector<TLinhaDaPlanilha> LerListaDaPlanilha(const QStringList &lista)
{
    std::vector<TLinhaDaPlanilha> r;
    QString bloco;
    for (const QString &linha : lista) {
        if (linha.trimmed().isEmpty())
            continue;
        // The test is on the untrimmed text and on a space alone: a line that begins with a tab
        // names a block.
        if (!linha.startsWith(u' '))
            bloco = linha.trimmed();
        else
            r.push_back({bloco, linha.trimmed(), QString(), {}, 0, int(r.size()) + 1});
    }
    return r;
}

// For 0, 100, 150, 0 the first and last values are 100 and 150, and the result is 50. The months
// must come in date order, and a line with a single month that counts gives 0.
double VariacaoDaLinha(const QVector<double> &meses)
{
    double primeiro = 0, ultimo = 0;
    // Amounts under half a cent count as no movement, so rounding residue cannot become the
    // divisor or the last value.
    for (double v : meses)
        if (std::fabs(v) >= 0.005) {
            // Zero can mark "not found yet" because values that small do not get this far.
            if (primeiro == 0)
                primeiro = v;
            ultimo = v;
        }
    if (primeiro == 0)
        return 0;
    const double variacao = (ultimo / primeiro - 1) * 100;
    return std::fabs(variacao + 100) < 0.0000001 ? 0 : variacao;
}

// Both forms read the same settled outgoing rows; the flag only changes the date that gives the
// month. The inner columns that are not summed are there for the filter to name. The left join
// keeps payments whose account has no match in CONTA, with a null Praça.
QString SqlDaPlanilhaDePagamentos(bool quitacao)
{
    const QString mes = quitacao ? QString::fromUtf8("[Quitação]") : QStringLiteral("Vencimento");
    return QString::fromUtf8("select Categoria, year(%1) as Ano, month(%1) as Mes, sum(Valor) as Valor from (\n"
                             "select d.NUMCAD as Fornecedor, d.CONTAEV as Categoria, d.CONTACC as [Centro de Custo], d.DATAVENC as Vencimento, "
                             "d.VALORPAGO as Valor, d.DATAEMI as [Emissão], d.DATAPGTO as [Quitação], d.NUMINT as Interno, d.Local as Local, "
                             "d.Filial as Filial, c.PRACA as [Praça]\n"
                             "from DocfinGCls d left join CONTA c on cast(c.CODCONTA as varchar(10)) = d.CODCONTA where d.SITPGTO = 'Q' and d.FLUXO = '-'\n"
                             ") t /*WHERE*/\n"
                             "group by Categoria, year(%1), month(%1)")
        .arg(mes);
}

// Expects the connection, statement and filter already in place, and opens the dataset itself. It
// relies only on the columns Categoria, Ano, Mes and Valor, which is why both sheets can use it.
// The lines arrive by value, with Meses still empty, and are copied to the result in list order.
TPlanilhaMensal LerPlanilhaDePagamentos(db::Dataset &q, std::vector<TLinhaDaPlanilha> linhas)
{
    TPlanilhaMensal p;
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.open();
    // The map sorts by date, which gives the columns their order and lets VariacaoDaLinha take the
    // first and last month by position. A month is kept even if its categories are not in the
    // list, while a month with no rows gets no column.
    std::map<QDate, std::map<QString, double>> valores;
    for (; !q.eof(); q.next()) {
        // The first day stands for the month. A year and month that form no date, such as 0 and 0,
        // drop the row. Codes that differ only by outer spaces are added together, as they are
        // trimmed for the key.
        const QDate mes(q.fieldByName(QStringLiteral("Ano")).asInteger(), q.fieldByName(QStringLiteral("Mes")).asInteger(), 1);
        if (mes.isValid())
            valores[mes][q.fieldByName(QStringLiteral("Categoria")).asString().trimmed()] += q.fieldByName(QStringLiteral("Valor")).asFloat();
    }
    for (const auto &[mes, v] : valores)
        p.Meses << mes;
    // the descriptions from the plan; a code it does not have prints no line
    db::Dataset eventos(QStringLiteral("qryEventos"));
    eventos.setConnection(q.connection());
    eventos.setLockType(db::LockType::ReadOnly);
    eventos.setSql(QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO"));
    eventos.open();
    // Codes are trimmed on this side too, since they are matched against the trimmed codes of the
    // list.
    QMap<QString, QString> descricoes;
    for (; !eventos.eof(); eventos.next())
        descricoes.insert(eventos.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed(),
                          eventos.fieldByName(QStringLiteral("DESCEVENTO")).asString().trimmed());
    for (TLinhaDaPlanilha &l : linhas) {
        if (!descricoes.contains(l.Categoria))
            continue;
        l.Descricao = descricoes.value(l.Categoria);
        // Each line gets one value per month, 0 where it has none, so its size equals that of
        // p.Meses. MontarRelatorio indexes the lines on that basis. The lookup by month cannot
        // fail, as the months are the keys of the same map.
        for (const QDate &m : p.Meses) {
            const auto &doMes = valores.at(m);
            const auto it = doMes.find(l.Categoria);
            l.Meses << (it == doMes.end() ? 0.0 : it->second);
        }
        l.Variacao = VariacaoDaLinha(l.Meses);
        p.Linhas.push_back(l);
    }
    return p;
}

// ---------------------------------------------------------------------------------------------

TPlanilhaMensalPGVencQuiVisualizacao::TPlanilhaMensalPGVencQuiVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("PlanilhaMensalPGVencQuiVisualizacao"));
    setWindowTitle(QString::fromUtf8("Planilha mensal de pagamentos - Visualização"));
    // The sheet has no statement behind it: MontarRelatorio gives it its fields and rows.
    Planilha.setLocal(true);
}

// Runs once on a newly created preview, since it adds fields to Planilha. It defines the columns,
// writes the rows block by block, publishes the datasets and then draws the page.
void TPlanilhaMensalPGVencQuiVisualizacao::MontarRelatorio(const TPlanilhaMensal &p)
{
    // Each text here serves as field name, heading and memo expression, so the three must stay
    // identical. The year in the name keeps the same month of two years apart, and the fixed
    // locale makes the names independent of the machine's language.
    QStringList colunas{QStringLiteral("Categoria")};
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    for (const QDate &m : p.Meses)
        colunas << local.monthName(m.month(), QLocale::ShortFormat) + u'/' + QString::number(m.year());
    colunas << QString::fromUtf8("Variação");
    for (const QString &c : colunas)
        Planilha.addField(c, db::FieldType::String, 80);
    Planilha.open();
    const int n = int(p.Meses.size());
    // Field 0 is the title, fields 1 to n the months and field n + 1 the variation. With an empty
    // list of months the cells stay unset, which is how a block's title row is written.
    const auto linha = [&](const QString &titulo, const QVector<double> &meses, const QString &variacao) {
        Planilha.append();
        Planilha.field(0).setValue(titulo);
        for (int i = 0; i < meses.size(); ++i)
            Planilha.field(1 + i).setValue(Valor(meses[i]));
        Planilha.field(1 + n).setValue(variacao);
        Planilha.post();
    };
    // There is no step in this loop because the inner one advances i, at least once per pass since
    // the block name comes from the current line. A block is a run of neighbouring lines: a name
    // that returns after another block starts a new block with its own total.
    for (size_t i = 0; i < p.Linhas.size();) {
        const QString bloco = p.Linhas[i].Bloco;
        linha(bloco, {}, QString());
        QVector<double> total(n, 0.0);
        for (; i < p.Linhas.size() && p.Linhas[i].Bloco == bloco; ++i) {
            const TLinhaDaPlanilha &l = p.Linhas[i];
            linha(l.Descricao, l.Meses, Valor(l.Variacao));
            for (int k = 0; k < n; ++k)
                total[k] += l.Meses[k];
        }
        // The total row is given no variation.
        linha(QStringLiteral("Total do bloco"), total, QString());
    }
    Planilha.first();
    // The name is freed first so that frpCampos stands for the sheet, which is published under
    // Planilha as well.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Planilha);
    Relatorio.addDataset(QStringLiteral("Planilha"), Planilha);
    // for a stored model: the sheet's lines, each line's value per month and the months
    PublicarConjunto(Relatorio, Categoria,
                     {{QStringLiteral("Bloco"), db::FieldType::String, 100},
                      {QString::fromUtf8("Descrição"), db::FieldType::String, 100},
                      {QStringLiteral("Ordem"), db::FieldType::Integer},
                      {QStringLiteral("CONTAEV"), db::FieldType::String, 20}});
    PublicarConjunto(Relatorio, Meses, {{QString::fromUtf8("Mês"), db::FieldType::DateTime}});
    for (const QDate &m : p.Meses)
        AcrescentarValores(Meses, {QDateTime(m, QTime(0, 0))});
    // Each value carries the category code as its key, tying it to the current row of Categoria
    // through CONTAEV.
    auto valores = std::make_unique<TDetalheEmMemoria>(QStringLiteral("Valores"), Categoria, QStringLiteral("CONTAEV"),
                                                       QStringList{QString::fromUtf8("Mês"), QStringLiteral("Valor")});
    for (const TLinhaDaPlanilha &l : p.Linhas) {
        AcrescentarValores(Categoria, {l.Bloco, l.Descricao, l.Ordem, l.Categoria});
        for (int k = 0; k < n && k < l.Meses.size(); ++k)
            valores->Acrescentar(l.Categoria, {QDateTime(p.Meses[k], QTime(0, 0)), l.Meses[k]});
    }
    // The report takes ownership here, so the values must all be added before this line.
    Relatorio.addDataset(std::move(valores));
    // Appending leaves the cursor at the last row; both sets go back to the start for the
    // printing.
    Categoria.first();
    Meses.first();
    Relatorio.clearPages();
    report::Page &pg = Relatorio.addPage();
    pg.setOrientation(report::Orientation::Landscape);
    const double largura = pg.printableWidth();
    report::Band &cab = pg.addBand(report::BandType::GroupHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, largura, 14));
    cab.setRepeatOnEveryPage(true);
    report::Band &det = pg.addBand(report::BandType::MasterData, QStringLiteral("bndPlanilha"), QRectF(0, 60, largura, 13));
    det.setDataset(QStringLiteral("Planilha"));
    // The title column has a fixed width and the others share the rest. With a width of 1000 and
    // three months, the four remaining columns get (1000 - 160) / 4 = 210 each. Many months make
    // the columns narrower rather than adding a page.
    const double primeira = 160, resto = (largura - primeira) / std::max<qsizetype>(1, colunas.size() - 1);
    double x = 0;
    for (int i = 0; i < colunas.size(); ++i) {
        const double l = i == 0 ? primeira : resto;
        const Qt::Alignment a = (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
        cab.addMemo(QStringLiteral("mhd%1").arg(i), QRectF(x, 0, l - 3, 12), colunas.at(i)).setAlignment(a);
        // The expression reads the field by its heading, quoted because the name contains a slash.
        det.addMemo(QStringLiteral("mdt%1").arg(i), QRectF(x, 0, l - 3, 12), QStringLiteral("[Planilha.\"%1\"]").arg(colunas.at(i))).setAlignment(a);
        x += l;
    }
}

// ---------------------------------------------------------------------------------------------

TPlanilhaMensalPGVencQui::TPlanilhaMensalPGVencQui(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("PlanilhaMensalPGVencQui"));
    setWindowTitle(QString::fromUtf8("Planilha mensal de pagamentos"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaPlanilha"));
    auto *grade = new QGridLayout(painel);
    edtBase = new QComboBox(painel);
    edtBase->setObjectName(QStringLiteral("edtBase"));
    edtBase->addItems({QStringLiteral("Previsto (vencimento)"), QString::fromUtf8("Realizado (quitação)")});
    // The kept index is clamped to the two entries, so a stray number cannot leave the combo
    // without a choice.
    Memoria.addInteger(QStringLiteral("edtBase.ItemIndex"), [this] { return edtBase->currentIndex(); },
                       [this](int v) { edtBase->setCurrentIndex(std::clamp(v, 0, 1)); });
    auto *lbl = new QLabel(QStringLiteral("Data base"), painel);
    lbl->setBuddy(edtBase);
    grade->addWidget(lbl, 0, 0);
    grade->addWidget(edtBase, 0, 1);
    lblEditar = LigacaoEditar(painel, grade, 1, kCategoriasDaPlanilhaDePagamentos);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Without the data module the window is still built, but the filter has no fields.
    if (ModuloDados) {
        // the filter's fields: the derived table's columns, of no row
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The inner select is what lies between the first line break and the marker. It is wrapped
        // again with a false condition, which yields the columns and no rows. The flag passed does
        // not matter, as it only affects the outer part that is cut away.
        QString sql = SqlDaPlanilhaDePagamentos(false);
        sql = sql.left(sql.indexOf(QStringLiteral(") t /*WHERE*/")));
        Campos.setSql(QStringLiteral("select * from (") + sql.mid(sql.indexOf(u'\n') + 1) + QStringLiteral(") t where 1 = 0"));
        Campos.open();
    }
    // These calls come last because they work on the controls created above.
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
}

QString TPlanilhaMensalPGVencQui::DescricaoDasOpcoes() { return QStringLiteral("Data base: ") + edtBase->currentText(); }

// Reads the list first, so that an empty one is refused before the statement runs. The preview is
// created only after the reading and the question, so a refusal leaves no window behind.
TVisualizacaoDeRelatorio *TPlanilhaMensalPGVencQui::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    QStringList lista;
    ModuloDados->LerOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaDePagamentos), lista);
    std::vector<TLinhaDaPlanilha> linhas = LerListaDaPlanilha(lista);
    if (linhas.empty())
        throw EErro(QString::fromUtf8("As categorias para emissão da planilha não foram definidas"));
    // the kept codes are compared in memory, never written into the statement
    db::Dataset consulta(QStringLiteral("Planilha"));
    consulta.setConnection(&ModuloDados->Empresa);
    consulta.setSql(SqlDaPlanilhaDePagamentos(edtBase->currentIndex() == 1));
    // The filter goes in at the statement's marker, so it must follow setSql and come before the
    // reader opens the dataset.
    AplicarFiltro(consulta);
    const TPlanilhaMensal p = LerPlanilhaDePagamentos(consulta, std::move(linhas));
    // The second button, No, is the default, and choosing it abandons the report. Yes goes on with
    // a sheet that has just the category and variation columns.
    if (p.Meses.isEmpty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TPlanilhaMensalPGVencQuiVisualizacao(ui::mainWindow());
    v->MontarRelatorio(p);
    return v;
}

// The rows were already written when the preview was created, so there is nothing to query: the
// cursor just returns to the first row.
void TPlanilhaMensalPGVencQui::AbrirDataSets()
{
    auto *tela = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Planilha.isActive())
        tela->Planilha.first();
}

void AbrirPlanilhaMensalPGVencQui(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TPlanilhaMensalPGVencQui(ui::mainWindow(), std::move(solicitante)));
}

// ---------------------------------------------------------------------------------------------

TPlanilhaMensalPorVencimento::TPlanilhaMensalPorVencimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("PlanilhaMensalPorVencimento"));
    setWindowTitle(QStringLiteral("Planilha mensal por vencimento"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaPlanilha"));
    auto *grade = new QGridLayout(painel);
    edtBase = new QComboBox(painel);
    edtBase->setObjectName(QStringLiteral("edtBase"));
    for (const char *b : kBasesDoPedido)
        edtBase->addItem(QString::fromUtf8(b));
    auto *lbl = new QLabel(QStringLiteral("Base do valor"), painel);
    lbl->setBuddy(edtBase);
    grade->addWidget(lbl, 0, 0);
    grade->addWidget(edtBase, 0, 1);
    lblEditar = LigacaoEditar(painel, grade, 1, kCategoriasDaPlanilhaPorVencimento);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    if (ModuloDados) {
        // the filter's fields, of no row
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // Any base would do here, since it changes the values and not the columns.
        QString sql = SqlDaPlanilhaPorVencimento(TBaseDoPedido::Comprado);
        sql = sql.left(sql.indexOf(QStringLiteral(") t /*WHERE*/")));
        // The columns are named one by one, which leaves Categoria and Valor out of the filter.
        Campos.setSql(QStringLiteral("select FORNECEDOR, CONTACC, DATAVENC, DATAEMI, NUMPED, LOCAL, PEDFOR from (") + sql.mid(sql.indexOf(u'\n') + 1)
                      + QStringLiteral(") t where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    // Called from the constructor, this runs the override of this class, which needs edtBase to
    // exist already.
    RestaurarMemorias();
    AtualizarControles();
}

// Reading and writing share this key. It depends on the object name, so renaming the window would
// lose the kept choice.
QString TPlanilhaMensalPorVencimento::IdentificadorDaBase() const { return ChaveDaEscolhaDoModelo(objectName() + QStringLiteral("Local")); }

void TPlanilhaMensalPorVencimento::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    if (!ModuloDados || !edtBase)
        return;
    QStringList lista;
    ModuloDados->LerOpcoes(IdentificadorDaBase(), lista);
    int base = 0;
    // The prefix has 18 characters, and the rest is the index. "edtBase.ItemIndex=2" selects
    // Pendente, while a 7 or a text that is not a number falls back to 0. If several lines match,
    // the last one counts.
    for (const QString &l : lista)
        if (l.startsWith(QStringLiteral("edtBase.ItemIndex="))) {
            bool ok = false;
            base = l.mid(18).trimmed().toInt(&ok);
            if (!ok || base < 0 || base > 2)
                base = 0;
        }
    edtBase->setCurrentIndex(base);
}

void TPlanilhaMensalPorVencimento::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    if (!ModuloDados || !edtBase)
        return;
    try {
        // Writes the exact text that RestaurarMemorias looks for, so the two must change together.
        ModuloDados->GravarOpcoes(IdentificadorDaBase(), {QStringLiteral("edtBase.ItemIndex=%1").arg(edtBase->currentIndex())});
    } catch (...) {
        // the choice is a convenience: failing to keep it never stops the close
    }
}

QString TPlanilhaMensalPorVencimento::DescricaoDasOpcoes() { return QStringLiteral("Base do valor: ") + edtBase->currentText(); }

TVisualizacaoDeRelatorio *TPlanilhaMensalPorVencimento::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    QStringList lista;
    ModuloDados->LerOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaPorVencimento), lista);
    std::vector<TLinhaDaPlanilha> linhas = LerListaDaPlanilha(lista);
    if (linhas.empty())
        throw EErro(QString::fromUtf8("As categorias para emissão da planilha não foram definidas"));
    db::Dataset consulta(QStringLiteral("Planilha"));
    consulta.setConnection(&ModuloDados->Empresa);
    // A combo with no choice has index -1, which the clamp turns into Comprado before the cast to
    // the enum.
    consulta.setSql(SqlDaPlanilhaPorVencimento(TBaseDoPedido(std::clamp(edtBase->currentIndex(), 0, 2))));
    AplicarFiltro(consulta);
    const TPlanilhaMensal p = LerPlanilhaDePagamentos(consulta, std::move(linhas));
    if (p.Meses.isEmpty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    // The payments preview is reused as it is, since the reader returns the same structure. Its
    // own object name and title set it apart from the other sheet.
    auto *v = new TPlanilhaMensalPGVencQuiVisualizacao(ui::mainWindow());
    v->setObjectName(QStringLiteral("PlanilhaMensalPorVencimentoVisualizacao"));
    v->setWindowTitle(QString::fromUtf8("Planilha mensal por vencimento - Visualização"));
    v->MontarRelatorio(p);
    return v;
}

void TPlanilhaMensalPorVencimento::AbrirDataSets()
{
    // The cast names the payments preview because that is the class created above for this sheet
    // too.
    auto *tela = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Planilha.isActive())
        tela->Planilha.first();
}

void AbrirPlanilhaMensalPorVencimento(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TPlanilhaMensalPorVencimento(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
