/*
 * Searches the receipts and expenses that carry a process number, shows them in a grid and exports
 * them to an .xlsx workbook, arranged as a statement, by cost centre or by category. The window's
 * Opcoes turns the controls into options; LerProcessos builds one SQL union from them and copies
 * the result into the window's local dataset, working out signs and the running balance.
 * GravarPlanilhaDosProcessos then writes that same dataset, so a search has to come before an
 * export. Column names tie the steps together: SQL aliases, dataset fields, grid columns and sheet
 * headings must stay the same strings.
 */
#include "Sf/relatorios/Processos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "Sf/relatorios/CentrosDeCusto.h"
#include "platform/ui/Modal.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/report/LibXlsxWriter.h"

namespace sf {

namespace {

// Indexed by TOpcoesDeProcessos::Data, which must be 0 to 3. The chosen name is spliced into the
// SQL text, since a column cannot be passed as a parameter.
const char *const kDatas[] = {"g.DATAEMI", "g.DATACOMP", "g.DATAVENC", "g.DATAPGTO"};
// Captions of the "Considerar" buttons, in the same order as kDatas: button i selects kDatas[i].
// Memoria also keeps that index, so reordering either array changes what a remembered choice
// means.
const char *const kNomesDasDatas[] = {"Emissão", "Competência", "Vencimento", "Pagamento"};

// Builds the select for one side, receipts or expenses. LerProcessos joins both sides with "union
// all", so they must return the same columns in the same order. Each optional condition appended
// here brings a named parameter that LerProcessos has to bind under exactly the same test.
QString Bloco(bool receber, const TOpcoesDeProcessos &o)
{
    // Used twice below: as the table joined for the process number and as the TABELA value that
    // picks the matching rows of DOCFINGCLS.
    const QString doc = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // For receipts, %1 to %4 become DOCREC, Receita, the chosen date column and '+'. The amount
    // paid takes precedence over the nominal one: VALOR 100.00 with VALORPAGO 97.50 gives 97.50,
    // and a null VALORPAGO gives 100.00. The left join keeps documents without a CADASTRO row,
    // while the inner joins drop those lacking a category or cost centre. Valor comes out
    // unsigned; the sign is applied later from Bloco.
    QString s = QString::fromUtf8(
                    "select p.Processo as [Número do processo], g.NUMINT as [Número interno], g.DATAEMI as [Emissão],\n"
                    " g.DATACOMP as [Competência], g.DATAVENC as Vencimento, g.DATAPGTO as Pagamento, c.NOMECAD as Fornecedor,\n"
                    " g.HISTORICO as [Histórico], g.CONTAEV + ' - ' + e.DESCEVENTO as Categoria,\n"
                    " substring(g.CONTACC + ' - ' + l.A09_DESCST, 1, 73) as [Centro de custo], '%2' as Bloco,\n"
                    " round(coalesce(g.VALORPAGO, g.VALOR), 2) as Valor, %3 as DataEscolhida\n"
                    "from DOCFINGCLS g inner join %1 p on p.NUMINT = g.NUMINT\n"
                    "inner join EVENTO e on e.CONTAEV = g.CONTAEV inner join LCBA9 l on l.CONTACC = g.CONTACC\n"
                    "left join CADASTRO c on c.NUMCAD = g.NUMCAD\n"
                    "where g.FLUXO = '%4' and g.TABELA = '%1' and p.Processo is not null")
                    .arg(doc, receber ? QStringLiteral("Receita") : QStringLiteral("Despesa"), QLatin1String(kDatas[o.Data]),
                         receber ? QStringLiteral("+") : QStringLiteral("-"));
    // by calendar day; an empty bound tests nothing, a null date fails the test
    if (o.Inicio.isValid())
        s += QStringLiteral("\n and datediff(day, %1, :DataIni) <= 0").arg(QLatin1String(kDatas[o.Data]));
    // The whole last day counts although the bound is bound at midnight: with DataFim 10 March, a
    // document dated 10 March 15:00 has a day difference of 0 and passes, and one of 11 March
    // gives -1 and is left out.
    if (o.Fim.isValid())
        s += QStringLiteral("\n and datediff(day, %1, :DataFim) >= 0").arg(QLatin1String(kDatas[o.Data]));
    // "like" accepts either a full code or a pattern: "1.2%" takes the codes that begin with 1.2,
    // while a text without wildcards has to match the entire code. The same goes for the cost
    // centre and the process.
    if (!o.Categoria.isEmpty())
        s += QStringLiteral("\n and g.CONTAEV like :Categoria");
    if (!o.CentroDeCusto.isEmpty())
        s += QStringLiteral("\n and g.CONTACC like :CentroCusto");
    if (!o.Processo.isEmpty())
        s += QStringLiteral("\n and p.Processo like :Processo");
    return s;
}

// Keeps a null a null when a field is copied, so an absent date does not turn into some default
// value.
QVariant Valor(const db::Field &f) { return f.isNull() ? QVariant() : f.value(); }

} // namespace

// The fields of the result dataset, in creation order. Names must equal the aliases in Bloco,
// because LerProcessos copies by name; Receita, Despesa, Item, Saldo and Valor are the exceptions
// that it fills by its own rules.
QStringList ColunasDosProcessos(TTipoDeProcessos tipo)
{
    const QStringList datas{QString::fromUtf8("Emissão"), QString::fromUtf8("Competência"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento")};
    const QString processo = QString::fromUtf8("Número do processo"), interno = QString::fromUtf8("Número interno");
    const QString historico = QString::fromUtf8("Histórico");
    switch (tipo) {
    case TTipoDeProcessos::Extrato:
        // The statement splits the amount into Receita and Despesa and adds a row counter and a
        // balance, where the other two kinds have a single signed Valor.
        return QStringList{processo, interno} + datas
               + QStringList{QStringLiteral("Fornecedor"), historico, QStringLiteral("Categoria"), QStringLiteral("Centro de custo"),
                             QStringLiteral("Bloco"), QStringLiteral("Receita"), QStringLiteral("Despesa"), QStringLiteral("Item"),
                             QStringLiteral("Saldo")};
    case TTipoDeProcessos::PorCentroDeCusto:
        return QStringList{QStringLiteral("Centro de custo"), processo, interno} + datas
               + QStringList{QStringLiteral("Fornecedor"), historico, QStringLiteral("Categoria"), QStringLiteral("Bloco"), QStringLiteral("Valor")};
    // Leaves the switch for the return after it, so that the function ends in a return whatever
    // the value of the enum.
    case TTipoDeProcessos::PorCategoria:
        break;
    }
    return QStringList{QStringLiteral("Categoria"), processo, interno} + datas
           + QStringList{QStringLiteral("Fornecedor"), historico, QStringLiteral("Centro de custo"), QStringLiteral("Bloco"), QStringLiteral("Valor")};
}

// What the grid shows, in its own order. Each name here must also be in ColunasDosProcessos for
// the same kind, since grid and export look fields up by name. Bloco and Item stay in the dataset
// but are not shown.
QStringList ColunasDaGradeDosProcessos(TTipoDeProcessos tipo)
{
    const QStringList datas{QString::fromUtf8("Emissão"), QString::fromUtf8("Competência"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento")};
    const QString processo = QString::fromUtf8("Número do processo"), interno = QString::fromUtf8("Número interno");
    const QString historico = QString::fromUtf8("Histórico");
    switch (tipo) {
    case TTipoDeProcessos::Extrato:
        return QStringList{processo, interno} + datas
               + QStringList{QStringLiteral("Receita"), QStringLiteral("Despesa"), QStringLiteral("Saldo"), historico, QStringLiteral("Fornecedor"),
                             QStringLiteral("Categoria"), QStringLiteral("Centro de custo")};
    case TTipoDeProcessos::PorCentroDeCusto:
        return QStringList{QStringLiteral("Centro de custo"), processo, interno} + datas
               + QStringList{QStringLiteral("Valor"), QStringLiteral("Fornecedor"), historico, QStringLiteral("Categoria")};
    case TTipoDeProcessos::PorCategoria:
        break;
    }
    return QStringList{QStringLiteral("Categoria"), processo, interno} + datas
           + QStringList{QStringLiteral("Valor"), QStringLiteral("Fornecedor"), historico, QStringLiteral("Centro de custo")};
}

// Fills destino with the rows that match the options and leaves it on the first one. The checks
// and the query come before destino is touched, so an error in either leaves the previous result
// in place.
void LerProcessos(db::Connection &conexao, const TOpcoesDeProcessos &o, db::Dataset &destino)
{
    // A statement needs a process because its balance runs over the rows it lists. The other kinds
    // need at least one filter, and the choice of date column does not count as one: without a
    // bound it restricts nothing.
    if (o.Tipo == TTipoDeProcessos::Extrato) {
        if (o.Processo.isEmpty())
            throw EErro(QStringLiteral("O processo deve ser informado"));
    } else if (!o.Inicio.isValid() && !o.Fim.isValid() && o.Categoria.isEmpty() && o.CentroDeCusto.isEmpty() && o.Processo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar um dos filtros"));
    // The leading sort column keeps the rows of one cost centre or category together; the
    // statement has none.
    const QString primeira = o.Tipo == TTipoDeProcessos::PorCentroDeCusto ? QStringLiteral("t.[Centro de custo], ")
                             : o.Tipo == TTipoDeProcessos::PorCategoria   ? QStringLiteral("t.Categoria, ")
                                                                          : QString();
    // The statement goes by date first because Saldo accumulates in row order. The internal number
    // settles ties between documents of the same date.
    const QString ordem = o.Tipo == TTipoDeProcessos::Extrato ? QString::fromUtf8("t.DataEscolhida, t.[Número interno]")
                                                               : primeira + QString::fromUtf8("t.[Número do processo], t.DataEscolhida, t.[Número interno]");
    db::Dataset q;
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    // "union all" keeps rows that happen to be identical, which a plain union would merge and so
    // lose an amount. The outer select lets the order use the bracketed aliases over both sides.
    q.setSql(QStringLiteral("select * from (\n") + Bloco(false, o) + QStringLiteral("\nunion all\n") + Bloco(true, o)
             + QStringLiteral("\n) t order by ") + ordem);
    // The tests from here to the process repeat those in Bloco: a parameter exists in the SQL only
    // when its option is filled in. A filter added in one place needs its counterpart in the
    // other.
    if (o.Inicio.isValid())
        q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(o.Inicio, QTime(0, 0)));
    if (o.Fim.isValid())
        q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(o.Fim, QTime(0, 0)));
    if (!o.Categoria.isEmpty())
        q.paramByName(QStringLiteral("Categoria")).setValue(o.Categoria);
    if (!o.CentroDeCusto.isEmpty())
        q.paramByName(QStringLiteral("CentroCusto")).setValue(o.CentroDeCusto);
    if (!o.Processo.isEmpty())
        q.paramByName(QStringLiteral("Processo")).setValue(o.Processo);
    // Opened before destino is closed, so a failing query does not cost the user the rows already
    // on screen.
    q.open();
    destino.close();
    destino.setLocal(true);
    const QStringList colunas = ColunasDosProcessos(o.Tipo);
    // Fields are created only while the dataset has none; a later search reuses them. A dataset
    // must therefore stay with one kind of report, as it does in the window, which passes its own
    // Tipo each time.
    for (const QString &c : destino.fieldCount() == 0 ? colunas : QStringList()) {
        const bool data = c == QString::fromUtf8("Emissão") || c == QString::fromUtf8("Competência") || c == u"Vencimento" || c == u"Pagamento";
        const bool numero = c == u"Receita" || c == u"Despesa" || c == u"Saldo" || c == u"Valor";
        const bool inteiro = c == QString::fromUtf8("Número interno") || c == u"Item";
        // The type chosen here also decides how GravarPlanilhaDosProcessos writes the cell. A
        // column not named in the three tests above becomes text of size 120, so a new date or
        // amount column has to be added to them.
        db::Field &f = destino.addField(c, data ? db::FieldType::DateTime : numero ? db::FieldType::Float : inteiro ? db::FieldType::Integer : db::FieldType::String,
                                        data || numero || inteiro ? 0 : 120);
        if (numero)
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    destino.open();
    double saldo = 0;
    int item = 0;
    for (; !q.eof(); q.next()) {
        destino.append();
        // Compares with the literal that Bloco puts in the SQL; a different label there would make
        // each receipt count as an expense.
        const bool receita = q.fieldByName(QStringLiteral("Bloco")).asString() == u"Receita";
        const double valor = q.fieldByName(QStringLiteral("Valor")).asFloat();
        // Runs over the full column list. An expense leaves Receita unset and a receipt leaves
        // Despesa unset, so the two can be told from a zero amount. Names without a rule of their
        // own are copied from the query.
        for (const QString &c : colunas) {
            db::Field &f = destino.fieldByName(c);
            if (c == u"Receita") {
                if (receita)
                    f.setValue(valor);
            } else if (c == u"Despesa") {
                if (!receita)
                    f.setValue(valor);
            } else if (c == u"Item")
                f.setValue(++item);
            else if (c == u"Saldo") {
                // Receipts add and expenses subtract: a receipt of 100.00 followed by an expense
                // of 30.50 gives balances of 100.00 and 69.50. Only the stored value is rounded to
                // cents; the running sum is kept as it is, and rounding hides its binary residue,
                // such as 0.30000000000000004 for 0.1 + 0.2.
                saldo += receita ? valor : -valor;
                f.setValue(std::round(saldo * 100) / 100);
            } else if (c == u"Valor")
                f.setValue(receita ? valor : -valor);
            else
                f.setValue(Valor(q.fieldByName(c)));
        }
        destino.post();
    }
    destino.first();
}

// Writes the headings in row 0 and one row per record below, with the given columns in the given
// order. It moves the dataset's cursor and leaves it on the first record. Each name in colunas
// must be a field of dados.
void GravarPlanilhaDosProcessos(db::Dataset &dados, const QStringList &colunas, const QString &arquivo)
{
    lxw_workbook *livro = workbook_new(arquivo.toUtf8().constData());
    if (!livro)
        throw EErro(QString::fromUtf8("Não foi possível criar o arquivo %1.").arg(arquivo));
    lxw_worksheet *folha = workbook_add_worksheet(livro, nullptr);
    worksheet_set_landscape(folha);
    // Formats belong to the workbook and are released with it, so they are not freed here.
    lxw_format *data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format *valor = workbook_add_format(livro);
    format_set_num_format(valor, "#,##0.00");
    for (int c = 0; c < colunas.size(); ++c) {
        worksheet_write_string(folha, 0, lxw_col_t(c), colunas[c].toUtf8().constData(), nullptr);
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), 14, nullptr);
    }
    // Sheet rows count from 0 and row 0 holds the headings, so the first record goes to index 1,
    // which a spreadsheet shows as row 2.
    lxw_row_t linha = 1;
    for (dados.first(); !dados.eof(); dados.next(), ++linha)
        for (int c = 0; c < colunas.size(); ++c) {
            const db::Field &f = dados.fieldByName(colunas[c]);
            // A null leaves the cell blank instead of writing a zero or an empty text, for example
            // Receita on an expense row.
            if (f.isNull())
                continue;
            // Numbers and dates go in as typed cells, so the spreadsheet can add and sort them; as
            // text it could not.
            switch (f.dataType()) {
            case db::FieldType::Integer:
                worksheet_write_number(folha, linha, lxw_col_t(c), f.asFloat(), nullptr);
                break;
            case db::FieldType::Float:
                worksheet_write_number(folha, linha, lxw_col_t(c), f.asFloat(), valor);
                break;
            case db::FieldType::DateTime: {
                const QDateTime dt = f.asDateTime();
                // The members are filled by position, from year to seconds, the last a double. The
                // time of day is stored in the cell although the format displays only the date.
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                               double(dt.time().second())};
                worksheet_write_datetime(folha, linha, lxw_col_t(c), &d, data);
                break;
            }
            default:
                worksheet_write_string(folha, linha, lxw_col_t(c), f.asString().toUtf8().constData(), nullptr);
            }
        }
    dados.first();
    // The library writes the file at this point, so a missing folder or a file that cannot be
    // overwritten shows up here and not at workbook_new. The call also frees the workbook, which
    // must not be used afterwards.
    if (workbook_close(livro) != LXW_NO_ERROR)
        throw EErro(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

// ---------------------------------------------------------------------------------------------

TJanelaDeProcessos::TJanelaDeProcessos(TTipoDeProcessos tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), Tipo(tipo), movimento_(std::make_unique<db::Dataset>(QStringLiteral("Movimento"))),
      fonte_(std::make_unique<db::DataSource>(movimento_.get()))
{
    // The kind picks the names, the title and the grid columns; the controls are otherwise the
    // same for the three reports.
    const char *nome = tipo == TTipoDeProcessos::Extrato            ? "ExtratoDeProcessos"
                       : tipo == TTipoDeProcessos::PorCentroDeCusto ? "ProcessosPorCentroDeCusto"
                                                                    : "ProcessosPorCategoria";
    setObjectName(QLatin1String(nome));
    setWindowTitle(tipo == TTipoDeProcessos::Extrato            ? QStringLiteral("Extrato de processos")
                   : tipo == TTipoDeProcessos::PorCentroDeCusto ? QStringLiteral("Processos por centro de custo")
                                                                : QStringLiteral("Processos por categoria"));
    setMinimumSize(745, 308);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    // Adds a caption and its edit in two neighbouring cells, so the column after coluna must be
    // free. The text is registered in Memoria as "<object name>.Text", which makes the object name
    // part of the stored key. The callbacks capture the edit by value because they outlive this
    // call.
    const auto campo = [&](const QString &rotulo, const char *nomeDoCampo, int linha, int coluna) {
        auto *l = new QLabel(rotulo, this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nomeDoCampo));
        l->setBuddy(e);
        topo->addWidget(l, linha, coluna);
        topo->addWidget(e, linha, coluna + 1);
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
        return e;
    };
    // the category and the cost centre: a code (or a pattern) typed, or picked by its description
    const auto comLista = [&](const QString &rotulo, const char *nomeDoCampo, const char *nomeDaLista, db::Dataset &lista, const QString &sql,
                              int linha) {
        // Without the data module the list stays unopened, but the controls are still created, so
        // the rest of the constructor can rely on them.
        if (ModuloDados) {
            lista.setConnection(&ModuloDados->Empresa);
            lista.setLockType(db::LockType::ReadOnly);
            lista.setSql(sql);
            lista.open();
        }
        const TCodigoComLista c = CodigoComLista(this, QLatin1String(nomeDoCampo), QLatin1String(nomeDaLista), lista);
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(c.Codigo);
        topo->addWidget(l, linha, 0);
        topo->addWidget(c.Codigo, linha, 1);
        topo->addWidget(c.Lista, linha, 2);
        QLineEdit *e = c.Codigo;
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
        return c;
    };
    const TCodigoComLista categoria = comLista(QStringLiteral("Categoria"), "edtContaev", "cbxDescevento", qryCategoria_,
                                               QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO order by DESCEVENTO"), 0);
    edtContaev = categoria.Codigo;
    cbxDescevento = categoria.Lista;
    const TCodigoComLista centro = comLista(QStringLiteral("Centro de Custo"), "edtContacc", "cbxDesccc", qryCentroCusto_,
                                            QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by A09_DESCST"), 1);
    edtContacc = centro.Codigo;
    cbxDesccc = centro.Lista;
    edtProcesso = campo(QStringLiteral("Processo"), "edtProcesso", 2, 0);
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *lp = new QGridLayout(periodo);
    edtDataIni = CriarDataOpcional(periodo, QStringLiteral("edtDataIni"));
    edtDataFim = CriarDataOpcional(periodo, QStringLiteral("edtDataFim"));
    lp->addWidget(new QLabel(QStringLiteral("de:"), periodo), 0, 0);
    lp->addWidget(edtDataIni, 0, 1);
    lp->addWidget(new QLabel(QString::fromUtf8("até:"), periodo), 0, 2);
    lp->addWidget(edtDataFim, 0, 3);
    topo->addWidget(periodo, 0, 3, 2, 1);
    auto *considerar = new QGroupBox(QStringLiteral("Considerar"), this);
    considerar->setObjectName(QStringLiteral("rdbConsiderar"));
    auto *lc = new QGridLayout(considerar);
    for (int i = 0; i < 4; ++i) {
        rdbConsiderar[i] = new QRadioButton(QString::fromUtf8(kNomesDasDatas[i]), considerar);
        lc->addWidget(rdbConsiderar[i], i / 2, i % 2);
    }
    // One button is checked from the start, so Opcoes finds a date column even when nothing has
    // been remembered.
    rdbConsiderar[0]->setChecked(true);
    // The choice is kept as its index. A stored value outside 0 to 3 is ignored and the current
    // button stays checked, which also protects the array access.
    Memoria.addInteger(QStringLiteral("rdbConsiderar.ItemIndex"), [this] { return Opcoes().Data; }, [this](int v) {
        if (v >= 0 && v < 4)
            rdbConsiderar[v]->setChecked(true);
    });
    // Dates are kept in ISO form, which does not depend on the regional settings. A text that does
    // not parse, an empty one included, leaves the edit unchanged.
    for (QDateEdit *d : {edtDataFim, edtDataIni})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    topo->addWidget(considerar, 2, 3);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar, 2, 4);
    layout->addLayout(topo);
    dbgMovimento = new TGradeEdicao(this);
    dbgMovimento->setObjectName(QStringLiteral("dbgMovimento"));
    // The columns are given explicitly: at this point movimento_ has no fields yet, as
    // LerProcessos adds them at the first search.
    dbgMovimento->setUseDatasetFields(false);
    QStringList colunas;
    // Each entry is tab-separated, such as "Valor", "14", "Valor", "T". The first part is the
    // field name, which btnExportarClick cuts out again to choose the columns of the workbook.
    for (const QString &c : ColunasDaGradeDosProcessos(tipo))
        colunas << QStringLiteral("%1\t%2\t%1\tT").arg(c).arg(14);
    dbgMovimento->setSelected(colunas);
    dbgMovimento->setDataSource(fonte_.get());
    layout->addWidget(dbgMovimento, 1);
    auto *baixo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Arquivo a gerar:"), this);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    rotulo->setBuddy(edtFileName);
    Memoria.addText(QStringLiteral("edtFileName.Text"), [this] { return edtFileName->text(); }, [this](const QString &v) { edtFileName->setText(v); });
    // the workbook chosen in a file dialog, or typed
    btnArquivo = new QPushButton(QStringLiteral("..."), this);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setToolTip(QStringLiteral("Escolher o arquivo a gerar"));
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        ui::chooseFileToSave(this, edtFileName, QStringLiteral("Arquivo a gerar"), QStringLiteral("Arquivos do Excel (*.xlsx)"),
                             QStringLiteral("xlsx"));
    });
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setToolTip(QStringLiteral("O Excel deve estar instalado neste computador"));
    // There is nothing to export until a search brings rows; btnPesquisarClick enables it.
    btnExportar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    baixo->addWidget(rotulo);
    baixo->addWidget(edtFileName, 1);
    baixo->addWidget(btnArquivo);
    baixo->addWidget(btnExportar);
    baixo->addWidget(btnCancelar);
    layout->addLayout(baixo);
    // Searching and exporting report refusals by throwing EErro, and Qt does not support
    // exceptions leaving a slot, so both handlers run through Protegido.
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TJanelaDeProcessos::btnPesquisarClick"), [this] {
                btnPesquisarClick();
            }));
    connect(btnExportar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TJanelaDeProcessos::btnExportarClick"), [this] {
                btnExportarClick();
            }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    // Comes last, when the controls exist and their entries are registered in Memoria.
    InicializarCustomizacao();
}

// Defined here because destroying the unique_ptr members needs the complete Dataset and DataSource
// types, which this file includes.
TJanelaDeProcessos::~TJanelaDeProcessos() = default;

// Takes a snapshot of the controls. Texts are trimmed, so a field holding only spaces counts as
// empty and adds no filter. An invalid date likewise means that side of the period is open.
TOpcoesDeProcessos TJanelaDeProcessos::Opcoes() const
{
    TOpcoesDeProcessos o;
    o.Tipo = Tipo;
    o.Categoria = edtContaev->text().trimmed();
    o.CentroDeCusto = edtContacc->text().trimmed();
    o.Processo = edtProcesso->text().trimmed();
    o.Inicio = DataOpcional(edtDataIni);
    o.Fim = DataOpcional(edtDataFim);
    // The position of the checked button becomes the index into kDatas.
    for (int i = 0; i < 4; ++i)
        if (rdbConsiderar[i]->isChecked())
            o.Data = i;
    return o;
}

// Runs the search into the dataset the grid displays, then lets the export button follow the
// result.
void TJanelaDeProcessos::btnPesquisarClick()
{
    const TOpcoesDeProcessos o = Opcoes();
    TAmpulheta ampulheta;
    try {
        LerProcessos(ModuloDados->Empresa, o, *movimento_);
    } catch (...) {
        // a refused search leaves the grid as it was, and so what it can export
        btnExportar->setEnabled(movimento_->isActive() && !movimento_->isEmpty());
        // Passed on after the button is updated, so that the message still reaches the Protegido
        // wrapper.
        throw;
    }
    // A search that finds nothing succeeds but disables the export, even if an earlier one had
    // rows.
    btnExportar->setEnabled(!movimento_->isEmpty());
}

// Exports the rows of the last successful search. Filters changed since then have no effect until
// Pesquisar is pressed again.
void TJanelaDeProcessos::btnExportarClick()
{
    // the program writes the workbook itself: no spreadsheet program needs to be installed
    const QString arquivo = edtFileName->text().trimmed();
    if (arquivo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o arquivo a ser gerado."));
    {
        // The inner block ends the hourglass before the success message appears, so it does not
        // last while the user reads it.
        TAmpulheta ampulheta;
        QStringList colunas;
        // Taken from the grid's current selection and not from ColunasDaGradeDosProcessos, so the
        // sheet follows the columns and order that the grid holds.
        for (const QString &entrada : dbgMovimento->selected())
            colunas << entrada.section(u'\t', 0, 0);
        GravarPlanilhaDosProcessos(*movimento_, colunas, arquivo);
    }
    MensagemAdvertencia(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
}

// The requester's ownership moves into the new window, leaving the caller's pointer empty. The two
// functions below do the same and differ only in the window class they create.
void AbrirExtratoDeProcessos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TExtratoDeProcessos(ui::mainWindow(), std::move(solicitante)));
}

void AbrirProcessosPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TProcessosPorCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirProcessosPorCategoria(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TProcessosPorCategoria(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
