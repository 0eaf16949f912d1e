/*
 * Lists the pending documents and instalments of one side that fall due in a period, and moves the
 * due dates of the rows the operator selects. Pesquisar runs the statement built by
 * SqlDaAlteracaoGeral with the period and filter on screen, and the grid's selection feeds the
 * totals that switch the apply button. btnAplicarClick asks for days or a date and hands them to
 * Aplicar, which collects the selected rows, passes them to AlterarVencimentos and searches again.
 * The list only reads; writing is done by separate updates that repeat the pending test.
 */
#include "Sf/consultas/AlteracaoGeralDeVencimentos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/consulta/TotaisDaSelecao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sf {

namespace {

// A blank or null situation is pending.
const char *const kPendente = "coalesce(nullif(rtrim(%1.SITPGTO), ''), 'P') = 'P'";

// Takes a table name as well as an alias: the list passes "d" or "v", the updates pass the table
// itself. Both must use this one test, or a row could be listed as pending and then refused, or
// the reverse.
QString Pendente(const QString &alias) { return QString::fromLatin1(kPendente).arg(alias); }

}

// Text made only of spaces counts as not given, and an invalid QDate stands for no date. So "30"
// without a date passes, while "30" with a date, or two empty fields, raises EErro. "0" counts as
// given.
void ConferirDadosDaAlteracao(const QString &dias, const QDate &data)
{
    if (!dias.trimmed().isEmpty() && data.isValid())
        throw EErro(QStringLiteral("Data de vencimento: apenas um dos campos deve ser informado"));
    if (dias.trimmed().isEmpty() && !data.isValid())
        throw EErro(QStringLiteral("Pelo menos um dos campos deve ser informado para que haja alteração"));
}

// The days win when present, so the date is looked at only when the text is blank. With a current
// due date of 31/01/2024, "30" gives 01/03/2024; with 03/03/2024, "-5" goes back to 27/02/2024.
QDate NovoVencimento(const QDate &atual, const QString &dias, const QDate &data)
{
    if (dias.trimmed().isEmpty())
        return data.isValid() ? data : atual;
    bool ok = false;
    const int n = dias.trimmed().toInt(&ok);
    return atual.addDays(ok ? n : 0);
}

// All updates share one transaction, and leaving by an exception skips the commit. The date is
// worked out for each row from its own Vencimento, so a number of days keeps the distance between
// rows while a fixed date brings them together.
void AlterarVencimentos(db::Connection &conexao, bool receber, const std::vector<LinhaDeVencimento> &linhas, const QString &dias,
                        const QDate &data)
{
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::TransactionGuard transacao(conexao);
    for (const LinhaDeVencimento &l : linhas) {
        // The mark written by the list's statement decides both table and key: an instalment is
        // found by its Id in the VC table, a document by NUMINT in the main one. Moving a document
        // does not touch its instalments, since they are rows of their own.
        const bool parcela = l.Tabela.trimmed().toUpper() == u"VC";
        db::Dataset upd;
        upd.setConnection(&conexao);
        upd.setSql(parcela ? QStringLiteral("update %1VC set DATAVENC = :VENCIMENTO where Id = :ID and %2").arg(tabela, Pendente(tabela + QStringLiteral("VC")))
                           : QStringLiteral("update %1 set DATAVENC = :VENCIMENTO where NUMINT = :ID and %2").arg(tabela, Pendente(tabela)));
        // Due dates are written at midnight, and the list's period bounds are midnights too.
        upd.paramByName(QStringLiteral("VENCIMENTO")).setValue(QDateTime(NovoVencimento(l.Vencimento, dias, data), QTime(0, 0)));
        upd.paramByName(QStringLiteral("ID")).setValue(l.Id);
        upd.execSQL();
        // The key is in the condition together with the pending test, so a row settled or deleted
        // since the listing updates nothing and the count is 0. The throw happens before the
        // commit, so rows already updated in this loop are not kept.
        if (upd.rowsAffected() != 1)
            throw EErro(QStringLiteral("O %1 %2 não está mais pendente; nenhum vencimento foi alterado")
                            .arg(parcela ? QStringLiteral("vencimento") : QStringLiteral("documento"))
                            .arg(l.Id));
    }
    transacao.commit();
}

// The two halves are wrapped in an outer select so that the filter's condition can use the
// result's column names, such as Nome or Vencimento, whichever table they come from. DataIni and
// DataFim appear in both halves and must be set before the statement is opened.
QString SqlDaAlteracaoGeral(bool receber, const QString &condicao)
{
    const QString doc = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString pessoa = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    // Builds one half. Situation, due date, number, value and history come from x, which is the
    // instalment or the document; issue date, operation, account and person come from the document
    // in both cases. The inner joins leave out a document whose person, place or branch has no
    // matching row.
    const auto metade = [&](bool parcela) {
        const QString x = parcela ? QStringLiteral("v") : QStringLiteral("d");
        // Interno is the document's NUMINT in both halves, while Id is the key that
        // AlterarVencimentos updates by. For a document the two are equal; the instalments of one
        // document share Interno and differ in Id. All texts go into a single arg call, so an
        // inserted text is not searched again for place marks.
        return QStringLiteral("select d.NUMINT as Interno, '%1' as Tabela, %2.%3 as Id, %2.SITPGTO as Situação, d.DATAEMI as Emissão, "
                              "%2.DATAVENC as Vencimento, %2.CODDOC as [Código do documento], "
                              "ltrim(coalesce(rtrim(%2.CODDOC), '') + ' ' + coalesce(str(%2.NUMDOC, 8, 0), '') + ' ' + coalesce(rtrim(%2.SERDOC), '')) as Documento, "
                              "d.OPERACAO as Operação, d.LOCAL as Local, LOCAL.FILIAL as Filial, d.CODCONTA as [Conta prevista para quitação], "
                              "%2.VALOR as Valor, %2.%4 as Historico, d.%5 as Cadastro, CADASTRO.NOMECAD as Nome\n"
                              "from %6 d %7inner join CADASTRO on CADASTRO.NUMCAD = d.%5 "
                              "inner join LOCAL on LOCAL.LOCAL = d.LOCAL inner join FILIAL on FILIAL.FILIAL = LOCAL.FILIAL\n"
                              "where %2.DATAVENC >= :DataIni and %2.DATAVENC < :DataFim and %8\n")
            .arg(parcela ? QStringLiteral("VC") : QStringLiteral("DOC"), x, parcela ? QStringLiteral("Id") : QStringLiteral("NUMINT"),
                 parcela ? QStringLiteral("Historico") : QStringLiteral("HISTORICO"), pessoa, doc,
                 parcela ? QStringLiteral("inner join %1VC v on v.NUMINT = d.NUMINT ").arg(doc) : QString(), Pendente(x));
    };
    // Tabela tells the halves apart, so union all loses nothing and saves the search for
    // duplicates. Ordering by Interno and Id after the date keeps rows with the same due date in a
    // stable order.
    return QStringLiteral("select * from (\n") + metade(false) + QStringLiteral("union all\n") + metade(true) + QStringLiteral(") t\n")
           + (condicao.isEmpty() ? QString() : QStringLiteral("where ") + condicao + u'\n') + QStringLiteral("order by [Vencimento], Interno, Id");
}

}

// The data source is built on the dataset, so documentos_ has to stay declared before fonte_. The
// constructor ends with a first search, so the window opens with what falls due today.
TMontarAlteracaoGeral::TMontarAlteracaoGeral(QWidget *dono, bool receber, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), receber_(receber), documentos_(std::make_unique<db::Dataset>(QStringLiteral("qryDocumento"))),
      fonte_(std::make_unique<db::DataSource>(documentos_.get()))
{
    setObjectName(QStringLiteral("MontarAlteracaoGeral"));
    setWindowTitle(receber ? QStringLiteral("Alteração de vencimentos de documentos a receber")
                           : QStringLiteral("Alteração de vencimentos de documentos a pagar"));
    // Nothing is edited through this dataset; changes go through AlterarVencimentos and come back
    // with the next search.
    documentos_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        documentos_->setConnection(&ModuloDados->Empresa);
    // The server's date is preferred so that a workstation with a wrong clock still starts on the
    // right day.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *periodo = new QFormLayout;
    edtDe = new QDateEdit(hoje, this);
    edtDe->setObjectName(QStringLiteral("edtDe"));
    edtDe->setCalendarPopup(true);
    edtAte = new QDateEdit(hoje, this);
    edtAte->setObjectName(QStringLiteral("edtAte"));
    edtAte->setCalendarPopup(true);
    periodo->addRow(QStringLiteral("De:"), edtDe);
    periodo->addRow(QStringLiteral("Até:"), edtAte);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnFiltrar = new QPushButton(QStringLiteral("Filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    lblMarcarTodos = new QPushButton(QStringLiteral("Marcar todos"), this);
    lblMarcarTodos->setObjectName(QStringLiteral("lblMarcarTodos"));
    lblMarcarTodos->setFlat(true);
    periodo->addRow(btnPesquisar, btnFiltrar);
    periodo->addRow(lblMarcarTodos);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(90);
    auto *totais = new QFormLayout;
    for (auto [campo, rotulo, nome] : {std::tuple{&edtNaoMarcado, "Não marcado:", "edtNaoMarcado"}, std::tuple{&edtMarcado, "Marcado:", "edtMarcado"},
                                       std::tuple{&edtDiferenca, "Diferença:", "edtDiferenca"}}) {
        *campo = new QLineEdit(this);
        (*campo)->setObjectName(QString::fromLatin1(nome));
        (*campo)->setReadOnly(true);
        (*campo)->setAlignment(Qt::AlignRight);
        totais->addRow(QString::fromUtf8(rotulo), *campo);
    }
    auto *grupoPeriodo = new QLabel(QStringLiteral("Vencimento"), this);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(grupoPeriodo);
    esquerda->addLayout(periodo);
    topo->addLayout(esquerda);
    topo->addWidget(memFiltro, 1);
    topo->addLayout(totais);
    layout->addLayout(topo);
    grdDocumento = new ui::DatasetGrid(this);
    grdDocumento->setObjectName(QStringLiteral("grdDocumento"));
    grdDocumento->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocumento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a row is marked by selecting it: the marks are the operator's, never a column of the document
    grdDocumento->setMultiSelect(true);
    grdDocumento->setUseDatasetFields(false);
    // Tabela and Id are not among the shown columns, yet Aplicar reads both from the dataset, so
    // they must stay in the statement.
    grdDocumento->setSelected({QStringLiteral("Vencimento\t10\tVencimento"), QStringLiteral("Cadastro\t8\tCadastro"), QStringLiteral("Nome\t30\tNome"),
                               QStringLiteral("Documento\t18\tDocumento"), QStringLiteral("Interno\t8\tInterno"), QStringLiteral("Local\t4\tLocal"),
                               QStringLiteral("Valor\t12\tValor"), QString::fromUtf8("Historico\t40\tHistórico")});
    grdDocumento->setDataSource(fonte_.get());
    layout->addWidget(grdDocumento, 1);
    auto *baixo = new QHBoxLayout;
    btnAplicar = new QPushButton(QStringLiteral("Avançar..."), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addStretch();
    baixo->addWidget(btnAplicar);
    baixo->addWidget(btnFechar);
    layout->addLayout(baixo);
    resize(900, 520);

    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarAlteracaoGeral::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarAlteracaoGeral::btnFiltrarClick"), [this] {
                // The dialog works on a local text, and the memo changes only when it is accepted.
                // The memo is read-only to the operator, and a new filter takes effect at the next
                // Pesquisar.
                QString filtro = memFiltro->toPlainText();
                TFiltroEdicao dialogo(this, nullptr, filtro, *documentos_);
                if (dialogo.exec() == QDialog::Accepted)
                    memFiltro->setPlainText(filtro);
            }));
    connect(lblMarcarTodos, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarAlteracaoGeral::lblMarcarTodosClick"), [this] {
                grdDocumento->selectAll();
                AtualizarTotais();
            }));
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarAlteracaoGeral::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { Fechar(); });
    // Runs before selectionChanged is connected; Pesquisar refreshes the totals itself, so the
    // first state of the apply button does not depend on the signal.
    Pesquisar();
    connect(grdDocumento->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AtualizarTotais(); });
    InicializarCustomizacao();
}

// The grid is a child widget and is destroyed by the base class, after the members fonte_ and
// documentos_ are gone. Detaching it here keeps it from holding a pointer to a destroyed data
// source.
TMontarAlteracaoGeral::~TMontarAlteracaoGeral() { grdDocumento->setDataSource(nullptr); }

void TMontarAlteracaoGeral::Pesquisar()
{
    TAmpulheta ampulheta;
    db::Dataset &d = *documentos_;
    const QString filtro = memFiltro->toPlainText().trimmed();
    QString condicao;
    if (!filtro.isEmpty()) {
        // The filter text is turned into SQL with the help of the dataset, so it must be open. If
        // it is not, it is opened with a condition that is never true, which gives the columns
        // without fetching rows.
        if (!d.isActive()) {
            d.setSql(sf::SqlDaAlteracaoGeral(receber_, QStringLiteral("1 = 0")));
            d.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
            d.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtAte->date().addDays(1), QTime(0, 0)));
            d.open();
        }
        condicao = MontarFiltroSQL(filtro, d);
        // A filter text that yields no condition lists nothing. Left empty, the condition would
        // drop the filter and show the whole period, ready to be marked and changed.
        if (condicao.isEmpty())
            condicao = QStringLiteral("1 = 0");
    }
    d.close();
    d.setSql(sf::SqlDaAlteracaoGeral(receber_, condicao));
    // the whole last day
    d.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
    // The bound is exclusive: with 31/03 as the last day, DataFim is 01/04 at midnight, and a due
    // date stored with a time on 31/03 is still listed.
    d.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtAte->date().addDays(1), QTime(0, 0)));
    d.open();
    // Marks belong to the rows of the previous result; kept over a new one, they could point at
    // other documents.
    if (grdDocumento->selectionModel())
        grdDocumento->clearSelection();
    AtualizarTotais();
}

void TMontarAlteracaoGeral::AtualizarTotais()
{
    const TTotaisDaSelecao totais = SomarValoresDaSelecao(*documentos_, *grdDocumento);
    MostrarTotaisDaSelecao(totais, edtNaoMarcado, edtMarcado, edtDiferenca);
    // The button follows the marked sum, not the number of rows: 0.01 enables it, while a
    // selection adding up to zero keeps it off. The small margin absorbs floating-point
    // remainders.
    btnAplicar->setEnabled(totais.Marcado > 0.0000004);
}

// Can be called without the dialog, so the rule on days and date is checked again before any row
// is read. If the update is refused, the exception leaves before the new search and the success
// message.
void TMontarAlteracaoGeral::Aplicar(const QString &dias, const QDate &data)
{
    sf::ConferirDadosDaAlteracao(dias, data);
    TAmpulheta ampulheta;
    db::Dataset &d = *documentos_;
    std::vector<sf::LinhaDeVencimento> linhas;
    for (int linha : grdDocumento->selectedRows()) {
        // Grid rows count from 0 and dataset records from 1, so grid row 0 is record 1. The rows
        // are copied first because the update needs them independent of the dataset's cursor.
        d.setRecNo(linha + 1);
        linhas.push_back({d.fieldByName(QStringLiteral("Tabela")).asString(), d.fieldByName(QStringLiteral("Id")).asInteger(),
                          d.fieldByName(QStringLiteral("Vencimento")).asDateTime().date()});
    }
    sf::AlterarVencimentos(ModuloDados->Empresa, receber_, linhas, dias, data);
    Pesquisar();
    MensagemInformacao(QStringLiteral("Alterações efetuadas com sucesso"));
}

void TMontarAlteracaoGeral::btnAplicarClick()
{
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("PedeDadosAlteracaoGeral"));
    dialogo.setWindowTitle(QStringLiteral("Dados a alterar"));
    auto *f = new QFormLayout(&dialogo);
    auto *dias = new QLineEdit(&dialogo);
    dias->setObjectName(QStringLiteral("edtDiasVencimento"));
    auto *data = new QDateEdit(&dialogo);
    data->setObjectName(QStringLiteral("edtVencimento"));
    // A date edit cannot be empty, so its minimum, 01/01/1900, plays the part of no date and is
    // shown as a blank. The field starts there, and both reads below turn that value into an
    // invalid QDate.
    data->setSpecialValueText(QStringLiteral(" "));
    data->setMinimumDate(QDate(1900, 1, 1));
    data->setDate(data->minimumDate());
    data->setCalendarPopup(true);
    f->addRow(QStringLiteral("Prorrogação"), dias);
    f->addRow(QStringLiteral("Nova data"), data);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    f->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    // The rule is checked before the dialog closes, so a refused answer shows its message and
    // leaves what was typed in place. The exception is caught here because it must not travel
    // through Qt's signal delivery.
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, [&] {
        try {
            sf::ConferirDadosDaAlteracao(dias->text(), data->date() == data->minimumDate() ? QDate() : data->date());
            dialogo.accept();
        } catch (const std::exception &e) {
            MensagemErro(QString::fromUtf8(e.what()));
        }
    });
    if (dialogo.exec() != QDialog::Accepted)
        return;
    Aplicar(dias->text(), data->date() == data->minimumDate() ? QDate() : data->date());
}

void AbrirMontarAlteracaoGeral(bool receber, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarAlteracaoGeral(ui::mainWindow(), receber, std::move(solicitante)));
}
