/*
 * Lists the open forecasts of one side, payable or receivable, within a range of due dates and
 * writes off the ones the user selects. Pesquisar builds the SQL from the side, dates, filter text
 * and order, and loads it into lista_, which feeds the grid through fonte_. The filter button
 * edits the text in memFiltro, which the next search turns into a condition. The write-off
 * collects the internal numbers of the selected rows, passes them to the editor's routine inside
 * one transaction and then reopens the list. The dates, filter and order are registered with
 * Memoria as text.
 */
#include "Sf/previsao/BaixaPrevisao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sf {

// The inner select gives the columns their display names and the outer one wraps it as t, so that
// condicao and ordem can use those names, for instance [Número], which a WHERE beside the original
// columns could not. The balance test VALOR > 0 is what drops a forecast once it is written off.
// The caller must bind :DE and :ATE.
QString SqlDaBaixaDePrevisoes(bool receber, const QString &condicao, const QString &ordem)
{
    // The placeholders are filled before condicao and ordem are appended, so a percent sign in a
    // filter, as in a LIKE pattern, is not taken for one of them.
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString pessoa = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    const QString coluna = receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor");
    return QStringLiteral("select * from (select d.%2 as %3, c.NOMECAD as Nome, d.NUMINT as Interno, d.CODDOC as Documento, "
                          "d.NUMDOC as [Número], d.SERDOC as [Série], d.DATAEMI as [Emissão], d.VALOR as Valor, "
                          "d.DATAVENC as Vencimento, d.HISTORICO as [Histórico], d.SITPGTO as [Situação], d.FILIAL as Filial, "
                          "d.CODCONTA as Conta, d.Tipo\n"
                          "from %1 d left outer join CADASTRO c on c.NUMCAD = d.%2\n"
                          "where d.DATAVENC >= :DE and d.DATAVENC <= :ATE and d.Tipo = 'Previsão' and d.VALOR > 0) t\n")
               .arg(tabela, pessoa, coluna)
           + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n') + ordem;
}

}

namespace {
// Compared as a prefix in Pesquisar: a memFiltro text that begins with it counts as no filter,
// just like a blank one.
const QString kSemFiltroDaBaixa = QStringLiteral("Não há nenhum filtro definido");
}

// lista_ is declared before fonte_ in the class, so the dataset already exists when the data
// source receives its pointer. The window opens without searching; the list stays closed until a
// search or the filter dialog opens it.
TBaixaPrevisao::TBaixaPrevisao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), lista_(std::make_unique<db::Dataset>(QStringLiteral("qryDocrec"))),
      fonte_(std::make_unique<db::DataSource>(lista_.get()))
{
    setObjectName(QStringLiteral("BaixaPrevisao"));
    setWindowTitle(QString::fromUtf8("Previsão: Baixa"));
    lista_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        lista_->setConnection(&ModuloDados->Empresa);
    // Hooked to the opening because the list is closed and opened again with new SQL on each
    // search. The field is looked up by its alias in the select, and a result without it is left
    // as it is.
    lista_->afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
    });

    auto *layout = new QVBoxLayout(this);
    auto *opcoes = new QGridLayout;
    rdbPagar = new QRadioButton(QString::fromUtf8("Previsões a pagar"), this);
    rdbPagar->setObjectName(QStringLiteral("rdbPagar"));
    rdbPagar->setChecked(true);
    rdbReceber = new QRadioButton(QString::fromUtf8("Previsões a receber"), this);
    rdbReceber->setObjectName(QStringLiteral("rdbReceber"));
    // Both ends of the range start at the server's current date, or at this machine's when there
    // is no data module.
    const auto data = [this](const char *nome) {
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
        return static_cast<QDateEdit *>(d);
    };
    edtDe = data("edtDe");
    edtAte = data("edtAte");
    auto *lblDe = new QLabel(QStringLiteral("De:"), this);
    lblDe->setBuddy(edtDe);
    auto *lblAte = new QLabel(QString::fromUtf8("Até:"), this);
    lblAte->setBuddy(edtAte);
    opcoes->addWidget(rdbPagar, 0, 0);
    opcoes->addWidget(rdbReceber, 1, 0);
    opcoes->addWidget(lblDe, 0, 1);
    opcoes->addWidget(edtDe, 0, 2);
    opcoes->addWidget(lblAte, 1, 1);
    opcoes->addWidget(edtAte, 1, 2);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(60);
    opcoes->addWidget(memFiltro, 0, 3, 2, 1);
    auto *botoes = new QVBoxLayout;
    btnMaisFiltros = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnMaisFiltros->setObjectName(QStringLiteral("btnMaisFiltros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    botoes->addWidget(btnMaisFiltros);
    botoes->addWidget(btnPesquisar);
    opcoes->addLayout(botoes, 0, 4, 2, 1);
    opcoes->setColumnStretch(3, 1);
    layout->addLayout(opcoes);

    grdDocrec = new ui::DatasetGrid(this);
    grdDocrec->setObjectName(QStringLiteral("grdDocrec"));
    grdDocrec->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocrec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several rows may be marked at once; btnBaixarClick writes them all off together.
    grdDocrec->setMultiSelect(true);
    grdDocrec->setTitleButtons(true);
    grdDocrec->setDataSource(fonte_.get());
    layout->addWidget(grdDocrec, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), this);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnBaixar);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(820, 480);

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TBaixaPrevisao::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnMaisFiltros, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TBaixaPrevisao::btnMaisFiltrosClick"), [this] { btnMaisFiltrosClick(); }));
    connect(btnBaixar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TBaixaPrevisao::btnBaixarClick"), [this] { btnBaixarClick(); }));
    connect(grdDocrec, &ui::DatasetGrid::recordActivated, this,
            Protegido(this, QStringLiteral("TBaixaPrevisao::grdDocrecDblClick"), [this] { btnBaixarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // The lambda keeps the field's name rather than its pointer, because Pesquisar closes and
    // reopens the dataset the field belongs to. Protegido returns a callable, which the trailing
    // parentheses run at once.
    connect(grdDocrec, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TBaixaPrevisao::grdDocrecTitleButtonClick"), [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t); });
    // The restored order is used by the Pesquisar() overload without arguments, which checks it
    // against the list's columns before sorting.
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    for (QDateEdit *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); },
                        [d](const QString &t) {
                            // A stored text that is not a valid ISO date leaves the field at the
                            // date it already had.
                            if (const QDate x = QDate::fromString(t, Qt::ISODate); x.isValid())
                                d->setDate(x);
                        });
    InicializarCustomizacao();
}

// The grid is a child widget, deleted by the QWidget base only after the members lista_ and fonte_
// are gone, so it must let go of the data source here.
TBaixaPrevisao::~TBaixaPrevisao() { grdDocrec->setDataSource(nullptr); }

// The two radio buttons share a parent, which makes them mutually exclusive, so testing one is
// enough.
bool TBaixaPrevisao::Receber() const { return rdbReceber->isChecked(); }

// Opens the list twice: first with a condition no row meets, just to have its fields, then with
// the real condition and order. `ordem` may be a reference to ordem_ itself, through the overload
// without arguments, so ordem_ must not be assigned until the parameter has been used for the last
// time.
void TBaixaPrevisao::Pesquisar(const QString &ordem)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *lista_;
    // the fields first, which the filter's labels and the order name
    d.close();
    d.setSql(sf::SqlDaBaixaDePrevisoes(Receber(), QStringLiteral("1 = 0"), QString()));
    d.paramByName(QStringLiteral("DE")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
    // The end runs to the last millisecond of the day, so that a due date stored with a time on
    // that day is still included.
    d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(edtAte->date(), QTime(23, 59, 59, 999)));
    d.open();
    const QString filtro = memFiltro->toPlainText();
    const QString condicao = filtro.trimmed().isEmpty() || filtro.startsWith(kSemFiltroDaBaixa) ? QString() : MontarFiltroSQL(filtro, d);
    // only a column the list returns orders it
    const db::Field *campo = ordem.trimmed().isEmpty() ? nullptr : d.findField(ordem.trimmed());
    // The name comes from the field found, not from the text received, and is copied before the
    // close. An unknown or blank order gives an empty name and no ORDER BY.
    const QString coluna = campo ? campo->fieldName() : QString();
    d.close();
    d.setSql(sf::SqlDaBaixaDePrevisoes(Receber(), condicao, coluna.isEmpty() ? QString() : QStringLiteral("ORDER BY [%1]").arg(coluna)));
    // The dates are bound again because the SQL text has just been replaced.
    d.paramByName(QStringLiteral("DE")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
    d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(edtAte->date(), QTime(23, 59, 59, 999)));
    d.open();
    // Keeps the order really applied: a name that matched no column is forgotten here.
    ordem_ = coluna;
    // the order column's title on the info background, the others cream
    grdDocrec->datasetModel()->setHighlightedTitle(coluna, ui::infoTitleColour());
    grdDocrec->datasetModel()->setOtherTitlesColor(ui::creamTitleColour());
    if (d.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

// Lets the user edit the filter text over the list's fields. It does not search; the new text
// takes effect at the next Pesquisar.
void TBaixaPrevisao::btnMaisFiltrosClick()
{
    db::Dataset &d = *lista_;
    // The dialog works on the fields of an open dataset, so before the first search the list is
    // opened empty. With 1 = 0 no row can come back whatever the dates, yet both parameters still
    // need values.
    if (!d.isActive()) {
        d.setSql(sf::SqlDaBaixaDePrevisoes(Receber(), QStringLiteral("1 = 0"), QString()));
        d.paramByName(QStringLiteral("DE")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
        d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(edtAte->date(), QTime(0, 0)));
        d.open();
    }
    QString filtro = memFiltro->toPlainText();
    // The dialog works on a local copy of the text, which reaches memFiltro only when it is
    // accepted; a cancel keeps the previous filter.
    TFiltroEdicao dialogo(this, nullptr, filtro, d);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    memFiltro->setPlainText(filtro);
}

void TBaixaPrevisao::btnBaixarClick()
{
    db::Dataset &d = *lista_;
    if (!d.isActive() || d.isEmpty())
        return;
    QList<int> linhas = grdDocrec->selectedRows();
    // With no whole row reported as selected, the current row stands in, provided the grid has
    // some selection.
    if (linhas.isEmpty() && grdDocrec->datasetModel()->currentRow() >= 0 && grdDocrec->selectionModel()->hasSelection())
        linhas << grdDocrec->datasetModel()->currentRow();
    // The count chooses the wording: three rows ask about "as 3 previsões", a single one uses the
    // singular text.
    const QString pergunta = linhas.size() < 2 ? QString::fromUtf8("Você confirma a baixa da previsão selecionada ?")
                                               : QString::fromUtf8("Você confirma a baixa das %1 previsões selecionadas ?").arg(linhas.size());
    if (ui::question(QString::fromUtf8("Atenção"), pergunta, {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}}, ui::ModalResult::No)
            != ui::ModalResult::Yes
        || linhas.isEmpty())
        return;
    QList<int> numeros;
    for (int linha : linhas) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. The row list was taken
        // beforehand, so moving the cursor here does not disturb it.
        d.setRecNo(linha + 1);
        numeros << d.fieldByName(QStringLiteral("Interno")).asInteger();
    }
    {
        TAmpulheta ampulheta;
        // the editor's write-off, each conditional on its balance: a forecast another workstation
        // wrote off or realised meanwhile refuses the whole click
        db::TransactionGuard transacao(ModuloDados->Empresa);
        // All numbers go in one call and one transaction. An exception from it skips the commit
        // and also the reopening below, leaving the list as it was shown.
        TEdicaoDocFinanceiroPrevisao::BaixarPrevisoes(Receber(), std::vector<int>(numeros.begin(), numeros.end()));
        transacao.commit();
    }
    // the forecasts written off leave the list
    d.close();
    // Runs again the SQL and parameters of the last opening; dates or filter text changed since
    // then do not count until the next search.
    d.open();
}

// The text argument is ignored. The window is created as a child of the main window and takes over
// the solicitante.
void AbrirBaixaPrevisao(const QString &, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBaixaPrevisao(ui::mainWindow(), std::move(solicitante)));
}
