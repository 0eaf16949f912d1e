/*
 * Builds the widgets that the fiscal dialogs share and wires their signals, leaving the caller to
 * place what it gets back. The two lookups read CADASTRO and FILIAL through `ModuloDados->Empresa`
 * and stay empty while there is no data module. In both, typing a code selects the name and
 * choosing a name writes the code; this does not loop, because `activated` comes from the user's
 * choice and not from `setCurrentIndex`. The file row, the buttons and the period group hold no
 * state beyond their widgets.
 */
#include "fiscal/DialogosDeArquivo.h"
#include <QHBoxLayout>
#include <QGroupBox>

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>

namespace fiscal {

namespace {

// Returns the dataset already open and owned by the caller. `ModuloDados` is used unchecked, so
// callers test it first. The number is bound only when the SQL has `:Numcad`; the full list passes
// 0, which goes unused.
std::unique_ptr<db::Dataset> LerCadastro(const QString &sql, int numcad)
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&ModuloDados->Empresa);
    d->setLockType(db::LockType::ReadOnly);
    d->setSql(sql);
    if (db::Param *p = d->findParam(QStringLiteral("Numcad")))
        p->setValue(numcad);
    d->open();
    return d;
}

// The list drops down as a table of the name and the code, widths in characters; the header is
// shown when the columns have titles.
void DuasColunas(QComboBox *lista, int larguraDoNome, int larguraDoCodigo, const QStringList &titulos = {})
{
    // The columns need the combo's default item model; with another model the list keeps its
    // ordinary drop-down. `QComboBox::clear` removes rows only, so the columns and titles set here
    // survive a refill.
    auto *modelo = qobject_cast<QStandardItemModel *>(lista->model());
    if (!modelo)
        return;
    modelo->setColumnCount(2);
    if (!titulos.isEmpty())
        modelo->setHorizontalHeaderLabels(titulos);
    auto *tabela = new QTableView(lista);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->verticalHeader()->hide();
    tabela->horizontalHeader()->setVisible(!titulos.isEmpty());
    tabela->setShowGrid(false);
    // The view has no columns until the combo gives it the model, so the widths below must come
    // after this line.
    lista->setView(tabela);
    const int letra = lista->fontMetrics().averageCharWidth();
    // With letters 6 pixels wide, 50 and 10 characters give columns of 308 and 68 and a minimum of
    // 400, which leaves 24 for the frame and a scroll bar.
    tabela->setColumnWidth(0, larguraDoNome * letra + 8);
    tabela->setColumnWidth(1, larguraDoCodigo * letra + 8);
    tabela->setMinimumWidth((larguraDoNome + larguraDoCodigo) * letra + 40);
}

// A row of the list: the name shown, the code beside it in the second column, the value kept.
void Acrescentar(QComboBox *lista, const QString &nome, const QString &codigo, const QVariant &valor)
{
    // The row goes in at the end, so `count() - 1` below is its index; the model takes ownership
    // of the code's item.
    lista->addItem(nome, valor);
    if (auto *modelo = qobject_cast<QStandardItemModel *>(lista->model())) {
        auto *item = new QStandardItem(codigo);
        item->setEditable(false);
        modelo->setItem(lista->count() - 1, 1, item);
    }
}

}

TPesquisaDeCadastro::TPesquisaDeCadastro(QWidget *dono) : QComboBox(dono)
{
    DuasColunas(this, 50, 10, {QStringLiteral("Nome"), QString::fromUtf8("Número")});
}

// Until the full list is read, the combo holds at most the one registration last asked for, and
// each call replaces it with a new query. Afterwards it just searches the rows. " 42 " is read as
// 42; an empty text, one that is not a number, or a number not found leaves nothing selected.
void TPesquisaDeCadastro::Mostrar(const QString &numero)
{
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    if (!cheia_) {
        clear();
        if (ok && ModuloDados)
            if (auto d = LerCadastro(QStringLiteral("select NOMECAD, NUMCAD from CADASTRO where NUMCAD = :Numcad"), n); !d->isEmpty())
                Acrescentar(this, d->field(0).asString().trimmed(), QString::number(n), n);
    }
    setCurrentIndex(ok ? findData(n) : -1);
}

void TPesquisaDeCadastro::showPopup()
{
    // The choice is saved before `clear` drops it and is found again by its value. `cheia_` is
    // never reset, so this object reads the table once and does not show registrations added
    // later. Without a data module it stays false and the next opening tries again.
    if (!cheia_ && ModuloDados) {
        const QVariant atual = currentData();
        clear();
        for (auto d = LerCadastro(QStringLiteral("select NOMECAD, NUMCAD from CADASTRO order by NOMECAD, NUMCAD"), 0); !d->eof(); d->next())
            Acrescentar(this, d->field(0).asString().trimmed(), QString::number(d->field(1).asInteger()), d->field(1).asInteger());
        cheia_ = true;
        // The first row added to an empty combo becomes current by itself, so -1 is needed when
        // nothing was chosen before.
        setCurrentIndex(atual.isValid() ? findData(atual) : -1);
    }
    QComboBox::showPopup();
}

// The lookup is created under the edit's parent, and `janela` is the context that ends both
// connections when it is destroyed. A text already in the edit is not shown until it changes.
TPesquisaDeCadastro *LigarPesquisaDeCadastro(QWidget *janela, QLineEdit *numero, const QString &nomeDaPesquisa)
{
    auto *pesquisa = new TPesquisaDeCadastro(numero->parentWidget());
    pesquisa->setObjectName(nomeDaPesquisa);
    QObject::connect(numero, &QLineEdit::textChanged, janela, [pesquisa](const QString &t) { pesquisa->Mostrar(t); });
    QObject::connect(pesquisa, &QComboBox::activated, janela, [pesquisa, numero](int i) { numero->setText(pesquisa->itemData(i).toString()); });
    return pesquisa;
}

// Both pointers are overwritten with new widgets owned by `dono`; the list stays empty until
// `PreencherFiliais`.
void CamposDeFilial(QWidget *dono, QLineEdit *&edtFilial, QComboBox *&cbxFilial)
{
    edtFilial = new QLineEdit(dono);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new QComboBox(dono);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
}

// Call it once per pair, after `CamposDeFilial`: a second call would append the rows again and
// double the connections.
void PreencherFiliais(QWidget *janela, QLineEdit *edtFilial, QComboBox *cbxFilial)
{
    DuasColunas(cbxFilial, 45, 3);
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by DESCFIL"));
        d.open();
        // The stored value is the trimmed code, since the search below compares it with the
        // trimmed text.
        for (; !d.eof(); d.next())
            Acrescentar(cbxFilial, d.field(1).asString().trimmed(), d.field(0).asString().trimmed(), d.field(0).asString().trimmed());
    }
    cbxFilial->setCurrentIndex(-1);
    QObject::connect(cbxFilial, &QComboBox::activated, janela, [edtFilial, cbxFilial](int i) { edtFilial->setText(cbxFilial->itemData(i).toString()); });
    // The match is exact: for a branch "001", typing "0" and "00" shows no name until the last
    // digit.
    QObject::connect(edtFilial, &QLineEdit::textChanged, janela,
                     [cbxFilial](const QString &t) { cbxFilial->setCurrentIndex(cbxFilial->findData(t.trimmed())); });
}

// Takes two grid rows and two columns, so the next free row is `linha + 2`.
QLineEdit *LinhaDoArquivoAGerar(QWidget *janela, QGridLayout *grade, int linha, const QString &tituloDoSeletor, const QString &filtros,
                                const QString &sufixo)
{
    auto *edtNomedoArquivo = new QLineEdit(janela);
    edtNomedoArquivo->setObjectName(QStringLiteral("edtNomedoArquivo"));
    auto *procurar = new QPushButton(QStringLiteral("..."), janela);
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    procurar->setMaximumWidth(30);
    auto *rotulo = new QLabel(QStringLiteral("Arquivo a gerar"), janela);
    rotulo->setBuddy(edtNomedoArquivo);
    grade->addWidget(rotulo, linha, 0, 1, 2);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtNomedoArquivo, 1);
    linhaArquivo->addWidget(procurar);
    grade->addLayout(linhaArquivo, linha + 1, 0, 1, 2);
    // The strings are captured by value because the click comes after this function has returned.
    // Cancelling either chooser leaves the name as it was.
    QObject::connect(procurar, &QPushButton::clicked, janela, [janela, edtNomedoArquivo, tituloDoSeletor, filtros, sufixo] {
        if (!sufixo.isEmpty()) {
            // a name typed without an extension takes the file's own
            QFileDialog seletor(janela, tituloDoSeletor, edtNomedoArquivo->text(), filtros);
            seletor.setObjectName(QStringLiteral("dlgArquivoAGerar"));
            seletor.setOptions(QFileDialog::DontUseNativeDialog);
            seletor.setAcceptMode(QFileDialog::AcceptSave);
            seletor.setFileMode(QFileDialog::AnyFile);
            seletor.setDefaultSuffix(sufixo);
            if (ui::runModal(&seletor) == QDialog::Accepted && !seletor.selectedFiles().isEmpty())
                edtNomedoArquivo->setText(seletor.selectedFiles().constFirst());
            return;
        }
        const QString nome =
            QFileDialog::getSaveFileName(janela, tituloDoSeletor, edtNomedoArquivo->text(), filtros, nullptr, QFileDialog::DontUseNativeDialog);
        if (!nome.isEmpty())
            edtNomedoArquivo->setText(nome);
    });
    return edtNomedoArquivo;
}

// "Cancelar" is wired here; the action button comes back unconnected for the caller to connect.
std::pair<QPushButton *, QPushButton *> BotoesDaJanela(QWidget *janela, QBoxLayout *coluna, const QString &acao, const QString &nomeDaAcao,
                                                       const QString &nomeDoCancelar)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *principal = new QPushButton(acao, janela);
    principal->setObjectName(nomeDaAcao);
    principal->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
    cancelar->setObjectName(nomeDoCancelar);
    botoes->addWidget(principal);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);
    QObject::connect(cancelar, &QPushButton::clicked, janela, [janela] {
        ui::setModalResult(janela, QDialog::Rejected);
        janela->close();
    });
    return {principal, cancelar};
}

// The comparison is strict: with the minimum of `GrupoDoPeriodo`, 01/01/1900 counts as not given
// and 02/01/1900 as given.
bool DataPreenchida(const QDateEdit *d)
{
    return d->date() > d->minimumDate();
}

QGroupBox *GrupoDoPeriodo(QWidget *dono, QDateEdit *&edtDataIni, QDateEdit *&edtDataFim)
{
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), dono);
    auto *lp = new QHBoxLayout(periodo);
    // Makes either end of the period, so both start on the same day; without a data module that is
    // the workstation's date.
    const auto data = [periodo](const char *nome) {
        auto *d = new QDateEdit(periodo);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // the first day of the list stands for a date not given; a new window proposes the server's day
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
        return d;
    };
    edtDataIni = data("edtDataIni");
    edtDataFim = data("edtDataFim");
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataIni);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDataFim);
    lp->addWidget(de);
    lp->addWidget(edtDataIni);
    lp->addWidget(ate);
    lp->addWidget(edtDataFim);
    lp->addStretch();
    return periodo;
}

// Ten characters drop a time that follows the date: "2024-03-05T10:20:00" is read as 2024-03-05.
// "05/03/2024" fails as ISO and is then read as 5 March.
QDate DataDasOpcoes(const QString &texto)
{
    const QString t = texto.trimmed().left(10);
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d;
}

}
