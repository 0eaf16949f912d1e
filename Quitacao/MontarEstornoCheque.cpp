/*
 * Lets the operator search for issued cheques, mark some of them and reverse their issue. The
 * search fills the list and hides in each row the two keys, grouping and entry, from which the
 * reversal later builds its TChequeEmitido values. The reversal hands those to
 * EstornarEmissoesDeCheque together with a callback that opens the confirmation dialog and returns
 * its answer. When the run is over the search is repeated, so the list shows what is left, and the
 * status label is then overwritten with the count of reversals.
 */
#include "Quitacao/MontarEstornoCheque.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Quitacao/QuitacaoIndividual.h"
#include "platform/db/Dataset.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Formats with Brazilian separators whatever the system locale is: 1234.5 becomes 1.234,50. The
// currency sign is left to the caller.
QString MoedaDoCheque(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}

// Builds the widgets and connects them; no query runs here, so the list stays empty until the
// first search. The widgets are parented to the window or to the date group, and Qt deletes them
// along with it.
TMontarEstorno::TMontarEstorno(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarEstorno"));
    setWindowTitle(QStringLiteral("Estorno de emissão de cheque: Seleção"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    DBNumDoc = new QLineEdit(this);
    DBNumDoc->setObjectName(QStringLiteral("DBNumDoc"));
    DBNumDoc->setMaxLength(20);
    campos->addRow(QStringLiteral("Nº do cheque"), DBNumDoc);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaxLength(4);
    campos->addRow(QStringLiteral("Conta "), edtConta);
    edtDoc = new QLineEdit(this);
    edtDoc->setObjectName(QStringLiteral("edtDoc"));
    edtDoc->setMaxLength(3);
    // textEdited fires for typing but not for setText, so the correction below does not call this
    // handler again. For the same reason a text set by code is not turned to upper case here.
    connect(edtDoc, &QLineEdit::textEdited, edtDoc, [this](const QString &t) {
        if (t != t.toUpper())
            edtDoc->setText(t.toUpper());
    });
    campos->addRow(QStringLiteral("Documento"), edtDoc);
    layout->addLayout(campos);
    auto *emissao = new QGroupBox(QStringLiteral("Data de emissão"), this);
    emissao->setObjectName(QStringLiteral("gbxEmissao"));
    auto *grade = new QGridLayout(emissao);
    rdbHoje = new QRadioButton(QStringLiteral("Hoje"), emissao);
    rdbHoje->setObjectName(QStringLiteral("rdbHoje"));
    // The three radio buttons share the group box as parent, which makes them exclusive. With this
    // one checked at the start there is a choice in force from the beginning, and Pesquisar can
    // treat "neither period nor today" as the single day.
    rdbHoje->setChecked(true);
    rdbEscolherData = new QRadioButton(QStringLiteral("No dia:"), emissao);
    rdbEscolherData->setObjectName(QStringLiteral("rdbEscolherData"));
    rdbPeriodo = new QRadioButton(QStringLiteral("No período:"), emissao);
    rdbPeriodo->setObjectName(QStringLiteral("rdbPeriodo"));
    DBDataEmi = new QLineEdit(emissao);
    DBDataEmi->setObjectName(QStringLiteral("DBDataEmi"));
    DBDataini = new QLineEdit(emissao);
    DBDataini->setObjectName(QStringLiteral("DBDataini"));
    DBDatafim = new QLineEdit(emissao);
    DBDatafim->setObjectName(QStringLiteral("DBDatafim"));
    grade->addWidget(rdbHoje, 0, 0);
    grade->addWidget(rdbEscolherData, 1, 0);
    grade->addWidget(DBDataEmi, 1, 1);
    grade->addWidget(rdbPeriodo, 2, 0);
    grade->addWidget(DBDataini, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), emissao), 2, 2);
    grade->addWidget(DBDatafim, 2, 3);
    layout->addWidget(emissao);
    // A cheque number ignores account, type and dates.
    connect(DBNumDoc, &QLineEdit::textChanged, this, [this, emissao](const QString &t) {
        // Trimmed just as in Pesquisar, so a box holding only spaces still counts as no number and
        // leaves the other filters usable.
        const bool livre = t.trimmed().isEmpty();
        // Disabling the group box also disables the radio buttons and date boxes inside it. The
        // texts are kept, so erasing the number brings the former filters back. The list type is
        // spelled out because the pointers are of different classes.
        for (QWidget *w : std::initializer_list<QWidget *>{edtConta, edtDoc, emissao})
            w->setEnabled(livre);
    });
    auto *botoes = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Estornar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    layout->addLayout(botoes);
    lstDocs = new QTreeWidget(this);
    lstDocs->setObjectName(QStringLiteral("lstDocs"));
    lstDocs->setRootIsDecorated(false);
    // Several rows can be marked at once; EstornarSelecionados reads this selection.
    lstDocs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The order of these titles is the order of the column numbers 0 to 8 that Pesquisar writes;
    // move a title and its setText together.
    lstDocs->setHeaderLabels({QStringLiteral("Histórico"), QStringLiteral("Data de emissão"), QStringLiteral("Conta"), QStringLiteral("Documento"),
                              QStringLiteral("Número"), QStringLiteral("Valor"), QStringLiteral("Favorecido"), QStringLiteral("Agrupamento"),
                              QStringLiteral("Lançamento")});
    layout->addWidget(lstDocs, 1);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    layout->addWidget(lblSituacao);
    resize(820, 420);
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarEstorno::btnPesquisarClick"), [this] { Pesquisar(); }));
    // EstornarSelecionados catches nothing, so the EErro of a cheque that was already reversed
    // travels out of it to this wrapper.
    connect(btnCancelar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEstorno::btnCancelarClick"), [this] { EstornarSelecionados(); }));
    InicializarCustomizacao();
}

// Builds one SQL text from a fixed set of lines, blanks the lines of the filters not in use, binds
// the parameters that remain and fills the list. The first half of the union gives one row per
// grouping, the second one row per entry without a grouping.
void TMontarEstorno::Pesquisar()
{
    // The date lines compare whole days and include both ends: for an issue on the 10th and a
    // DATAINI on the 8th, datediff gives -2, which passes the <= 0 test. The filters act before
    // the group by, so a grouping's Valor sums the entries that passed them. NUMDOC is used as a
    // like pattern with no wildcard added, so a typed % acts as one.
    QStringList linhas{
        "select Numchq, min(Codconta) as Codconta, min(Coddoc) as Coddoc, min(Numdoc) as Numdoc, min(Dataemi) as Dataemi, min(Favorecido) as Favorecido, min(Historico) as Historico, sum(Valor) as Valor, min(Numlan) as Numlan",
        "from diario",
        "where numdoc is not null and rtrim(numdoc) <> '' and numchq <> 0",
        "and numdoc like :NUMDOC",
        "and (d_c in ('D', 'S', ' ') or d_c is null)",
        "and (ticado in ('F', 'N', ' ') or ticado is null)",
        "and codconta = :CODCONTA",
        "and coddoc = :CODDOC",
        "and datediff(day, dataemi, :DATAHOJE) = 0",
        "and datediff(day, dataemi, :DATAINI) <= 0",
        "and datediff(day, dataemi, :DATAFIN) >= 0",
        "group by Numchq",
        "union all",
        "select Numchq, Codconta, Coddoc, Numdoc, Dataemi, Favorecido, Historico, (Valor*1) as Valor, Numlan",
        "from diario",
        "where numdoc is not null and rtrim(numdoc) <> '' and (numchq = 0 or numchq is null)",
        "and numdoc like :NUMDOC2",
        "and (d_c in ('D', 'S', ' ') or d_c is null)",
        "and (ticado in ('F', 'N', ' ') or ticado is null)",
        "and codconta = :CODCONTA2",
        "and coddoc = :CODDOC2",
        "and datediff(day, dataemi, :DATAHOJE2) = 0",
        "and datediff(day, dataemi, :DATAINI2) <= 0",
        "and datediff(day, dataemi, :DATAFIN2) >= 0",
        "order by Codconta, Coddoc, Numdoc",
    };
    // The grouped half's filter lines; the single entries' are the same plus kSegunda.
    enum { fNumero = 3, fConta = 6, fDocumento = 7, fDia = 8, fInicio = 9, fFim = 10 };
    // The distance between a filter and its twin: codconta is element 6 above and element 19 in
    // the second half. Adding or removing an element in either half calls for new values here and
    // in the enum.
    constexpr int kSegunda = 13;
    // Empties the text but keeps the element, because removing it would shift the indexes of the
    // filters that follow. The empty lines do no harm in the joined SQL.
    const auto limpar = [&linhas](int l) {
        linhas[l].clear();
        linhas[l + kSegunda].clear();
    };
    const QString numero = DBNumDoc->text().trimmed();
    const QString conta = edtConta->text().trimmed();
    const QString documento = edtDoc->text().trimmed();
    QDate dia, inicio, fim;
    // The d_c and ticado conditions are not among the lines blanked here, so they also hold for a
    // search by number.
    if (!numero.isEmpty()) {
        // A cheque number finds the cheque whatever its account, type and date.
        for (int l : {fConta, fDocumento, fDia, fInicio, fFim})
            limpar(l);
    } else {
        limpar(fNumero);
        if (conta.isEmpty())
            limpar(fConta);
        if (documento.isEmpty())
            limpar(fDocumento);
        // Each end of the period is optional: with only the first date filled in, the search runs
        // from that day on, and with both empty no date condition is left.
        if (rdbPeriodo->isChecked()) {
            limpar(fDia);
            if (DBDataini->text().trimmed().isEmpty())
                limpar(fInicio);
            else
                inicio = LerData(DBDataini->text());
            if (DBDatafim->text().trimmed().isEmpty())
                limpar(fFim);
            else
                fim = LerData(DBDatafim->text());
        } else {
            limpar(fInicio);
            limpar(fFim);
            // One date is enough here, as the line kept for it asks for a difference of exactly 0
            // days. For today the day is taken from ModuloDados, not from the local clock.
            dia = rdbHoje->isChecked() ? ModuloDados->ObterDataServidor() : LerData(DBDataEmi->text());
        }
    }
    TAmpulheta ampulheta;
    db::Dataset d(QStringLiteral("qryDiario"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(linhas.join(u'\n'));
    // Sets a parameter in both halves, CODCONTA and CODCONTA2 for example. Where the line was
    // blanked the name is no longer in the SQL, findParam gives null and the value is dropped, so
    // the callers need not know which filters are in use.
    const auto parametro = [&d](const char *nome, const QVariant &valor) {
        for (const QString &n : {QString::fromLatin1(nome), QString::fromLatin1(nome) + u'2'})
            if (db::Param *p = d.findParam(n))
                p->setValue(valor);
    };
    parametro("NUMDOC", numero);
    parametro("CODCONTA", conta);
    parametro("CODDOC", documento);
    // The three dates start out null and are filled only where their line is kept, so a null date
    // means there is nothing to bind.
    if (dia.isValid())
        parametro("DATAHOJE", dia.startOfDay());
    if (inicio.isValid())
        parametro("DATAINI", inicio.startOfDay());
    if (fim.isValid())
        parametro("DATAFIN", fim.startOfDay());
    d.open();
    // Cleared only after open() has returned, so an exception in the query leaves the former rows
    // in place.
    lstDocs->clear();
    int linhasAchadas = 0;
    // The list stops at 1000 rows, and linhasAchadas counts the rows listed.
    for (d.first(); !d.eof() && linhasAchadas < 1000; d.next()) {
        const auto v = [&](const char *c) { return d.fieldByName(QString::fromLatin1(c)).value(); };
        // A null Numchq converts to 0, which marks the row as a single entry, in line with the
        // second half of the query.
        const int agrupamento = v("Numchq").toInt();
        auto *item = new QTreeWidgetItem(lstDocs);
        // For a grouping the text is the min() of its entries, one history standing for several,
        // hence the suffix.
        item->setText(0, v("Historico").toString().trimmed() + (agrupamento > 0 ? QStringLiteral(" e outros") : QString()));
        item->setText(1, v("Dataemi").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(2, v("Codconta").toString().trimmed());
        item->setText(3, v("Coddoc").toString().trimmed());
        item->setText(4, v("Numdoc").toString().trimmed());
        item->setText(5, MoedaDoCheque(v("Valor").toDouble()));
        item->setText(6, v("Favorecido").toString().trimmed());
        item->setText(7, agrupamento > 0 ? QString::number(agrupamento) : QString());
        item->setText(8, agrupamento > 0 ? QString() : QString::number(v("Numlan").toInt()));
        // These two roles are the keys read back by EstornarSelecionados, while columns 7 and 8
        // are only for display and show one of the two. In a grouped row the second key is the
        // lowest Numlan, which is not used for the reversal because Agrupamento above 0 takes
        // precedence.
        item->setData(0, Qt::UserRole, agrupamento);
        item->setData(0, Qt::UserRole + 1, v("Numlan").toInt());
        ++linhasAchadas;
    }
    lblSituacao->setText(linhasAchadas == 0 ? QStringLiteral("Nenhum documento foi encontrado")
                         : linhasAchadas == 1 ? QStringLiteral("Apenas um documento foi encontrado")
                                              : QStringLiteral("%1 documentos foram encontrados").arg(linhasAchadas));
}

// Reverses the marked rows. The keys are copied out of the list first, so the run does not depend
// on the list items, which the search at the end deletes and creates anew.
void TMontarEstorno::EstornarSelecionados()
{
    std::vector<TChequeEmitido> cheques;
    for (int i = 0; i < lstDocs->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = lstDocs->topLevelItem(i); item->isSelected())
            cheques.push_back({item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toInt()});
    if (cheques.empty())
        return;
    // The operator's number is looked up by name in EmpresaAdm and stays 0 if the name has no row.
    // It is written only for cheques whose number is cancelled. The inner block ends the dataset
    // before the questions begin.
    int operador = 0;
    {
        db::Dataset o;
        o.setConnection(&ModuloDados->EmpresaAdm);
        o.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :NOME"));
        o.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        o.open();
        operador = o.isEmpty() ? 0 : o.field(0).value().toInt();
    }
    const int estornados = EstornarEmissoesDeCheque(
        ModuloDados->Empresa, cheques,
        [this](const TChequeEmitido &cheque, int restantes) {
            // A fresh dialog for each question. Resposta starts as Cancelar and changes only on a
            // button click, so closing the dialog in another way stops the run.
            TConfirmaEstorno confirma(this, restantes, cheque);
            ui::runModal(&confirma);
            return confirma.Resposta;
        },
        operador, ModuloDados->ObterDataServidor());
    Pesquisar();
    // Must follow Pesquisar, which writes its own count into the same label.
    lblSituacao->setText(QStringLiteral("%1 cheque(s) estornado(s)").arg(estornados));
}

// Builds the answer buttons and then reads the cheque again to word the question, so the text
// shows the table's present values and not those of the list.
TConfirmaEstorno::TConfirmaEstorno(QWidget *dono, int maisDocumentos, const TChequeEmitido &cheque) : QDialog(dono)
{
    setObjectName(QStringLiteral("ConfirmaEstorno"));
    setWindowTitle(QStringLiteral("Confirmação de estorno"));
    auto *layout = new QVBoxLayout(this);
    lblPergunta = new QLabel(this);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    lblPergunta->setWordWrap(true);
    layout->addWidget(lblPergunta);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    using R = TRespostaDoCheque;
    // The order here is the order of the buttons, and the & marks a different shortcut letter in
    // each. The texts are UTF-8 because of the ã.
    const std::pair<const char *, R> opcoes[] = {{"&Sim", R::Sim}, {"&Não", R::Nao}, {"&Cancelar", R::Cancelar},
                                                 {"S&im para todos", R::SimParaTodos}, {"N&ão para todos", R::NaoParaTodos}};
    for (const auto &[texto, resposta] : opcoes) {
        // The answers for all make sense only if cheques follow: in a run of three the last is
        // asked with 0 left and shows three buttons.
        if (maisDocumentos <= 0 && (resposta == R::SimParaTodos || resposta == R::NaoParaTodos))
            continue;
        auto *botao = new QPushButton(QString::fromUtf8(texto), this);
        botoes->addWidget(botao);
        // The answer is copied into the handler, since the table is gone by the time a button is
        // clicked. Resposta is set before accept() so that it is ready when the dialog returns.
        connect(botao, &QPushButton::clicked, this, [this, resposta = resposta] {
            Resposta = resposta;
            ui::setModalResult(this, QDialog::Accepted);
            accept();
        });
    }
    layout->addLayout(botoes);

    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    const bool agrupado = cheque.Agrupamento > 0;
    // A grouping is read whole here, whatever filters the list had, and the aggregates always give
    // one row. A single entry may give none.
    d.setSql(agrupado ? QStringLiteral("select min(Numdoc) as Numdoc, min(Historico) as Historico, sum(Valor) as Valor from Diario where Numchq = :N")
                      : QStringLiteral("select Numdoc, Historico, Valor from Diario where Numlan = :N"));
    d.paramByName(QStringLiteral("N")).setValue(agrupado ? cheque.Agrupamento : cheque.Lancamento);
    d.open();
    // With no row each value is an empty QVariant, so the question shows blanks and 0,00 instead
    // of failing. EstornarEmissaoDeCheque is what refuses a cheque that is gone.
    const auto v = [&](const char *c) { return d.isEmpty() ? QVariant() : d.fieldByName(QString::fromLatin1(c)).value(); };
    // The four values go into one arg() call, which replaces them in a single pass, so a history
    // that happens to contain %1 is not expanded.
    lblPergunta->setText(QStringLiteral("Você está estornando a emissão do cheque nº %1 no valor de R$ %2 vinculado ao %3 com histórico %4. Se este nº "
                                        "de cheque não vai mais ser usado, você deve também cancelá-lo clicando o botão \"Não\" abaixo. Você vai usar "
                                        "este nº de cheque novamente ?")
                             .arg(v("Numdoc").toString().trimmed(), MoedaDoCheque(v("Valor").toDouble()),
                                  agrupado ? QStringLiteral("agrupamento nº %1").arg(cheque.Agrupamento) : QStringLiteral("lançamento nº %1").arg(cheque.Lancamento),
                                  agrupado ? v("Historico").toString().trimmed() + QStringLiteral(" e outros") : v("Historico").toString()));
}

// Opens the selection window with the main window as its parent and passes ownership of
// solicitante on to it.
void AbrirMontarEstorno(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TMontarEstorno(ui::mainWindow(), std::move(solicitante)));
}
