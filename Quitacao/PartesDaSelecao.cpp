/*
 * Builds the widgets that selection windows are put together from, and ties the registry and
 * document-kind boxes to the database. The builders make each widget under the window or group
 * passed in, so Qt's parent ownership frees them, and hand the pointers back by return value or
 * through reference arguments. Typing in a party box goes through LocalizarCadastro, which queries
 * CADASTRO and fills the sibling boxes; the kind combo and its code box update one another by
 * signals. Where ModuloDados is null the widgets are still built, but no query runs.
 */
#include "Quitacao/PartesDaSelecao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Both radio buttons share the group box as parent, which makes Qt treat them as exclusive:
// checking one unchecks the other. The two reference arguments are overwritten with the new
// buttons.
QGroupBox *MontarLadoDasContas(QWidget *janela, QRadioButton *&pagar, QRadioButton *&receber)
{
    auto *lado = new QGroupBox(QStringLiteral("Contas"), janela);
    auto *ladoLayout = new QVBoxLayout(lado);
    pagar = new QRadioButton(QStringLiteral("Contas a &Pagar"), lado);
    pagar->setObjectName(QStringLiteral("rdbContasPagar"));
    pagar->setChecked(true);
    receber = new QRadioButton(QStringLiteral("Contas a &Receber"), lado);
    receber->setObjectName(QStringLiteral("rdbContasReceber"));
    ladoLayout->addWidget(pagar);
    ladoLayout->addWidget(receber);
    return lado;
}

// The three options are exclusive because they share `grupo`. The date boxes stay enabled
// whichever is checked, so a caller has to look at the checked button to know which dates count.
QGroupBox *MontarDatasDaSelecao(QWidget *janela, const QString &titulo, TDatasDaSelecao &d)
{
    auto *grupo = new QGroupBox(titulo, janela);
    auto *grade = new QGridLayout(grupo);
    d.Hoje = new QRadioButton(QStringLiteral("Hoje"), grupo);
    d.Hoje->setObjectName(QStringLiteral("rdbHoje"));
    d.Hoje->setChecked(true);
    d.Dia = new QRadioButton(QStringLiteral("Dia:"), grupo);
    d.Dia->setObjectName(QStringLiteral("rdbEscolherData"));
    d.DataDia = new QLineEdit(grupo);
    d.DataDia->setObjectName(QStringLiteral("edtEscolherData"));
    d.Periodo = new QRadioButton(QStringLiteral("Período:"), grupo);
    d.Periodo->setObjectName(QStringLiteral("rdgPeriodo"));
    d.Inicio = new QLineEdit(grupo);
    d.Inicio->setObjectName(QStringLiteral("edtDataini"));
    d.Fim = new QLineEdit(grupo);
    d.Fim->setObjectName(QStringLiteral("edtDatafim"));
    // An untouched masked box gives the text "//", not an empty string, so testing isEmpty() does
    // not tell whether a date was typed.
    for (QLineEdit *e : {d.DataDia, d.Inicio, d.Fim})
        e->setInputMask(QStringLiteral("99/99/9999"));
    grade->addWidget(d.Hoje, 0, 0);
    grade->addWidget(d.Dia, 1, 0);
    grade->addWidget(d.DataDia, 1, 1);
    grade->addWidget(d.Periodo, 2, 0);
    grade->addWidget(d.Inicio, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), grupo), 2, 2);
    grade->addWidget(d.Fim, 2, 3);
    return grupo;
}

QTreeWidget *MontarListaDaSelecao(QWidget *janela, const QStringList &cabecalhos)
{
    auto *lista = new QTreeWidget(janela);
    lista->setObjectName(QStringLiteral("lstDocs"));
    lista->setRootIsDecorated(false);
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setHeaderLabels(cabecalhos);
    return lista;
}

const QLocale &LocalDaSelecao()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Blank text gives nullopt, which differs from a typed 0. "12a" and a number beyond the range of
// int, such as 3000000000, fail toInt and throw EErro with the text quoted.
std::optional<int> NumeroDoDocumentoDaSelecao(const QLineEdit *numero)
{
    const QString texto = numero->text().trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return valor;
}

namespace {

// Looks up the active party whose `coluna` equals what was typed and spreads its first row over
// the boxes; `origem` is the box being typed in. The comparison takes the whole value, so a
// half-typed number may show another party or none.
void LocalizarCadastro(const TCadastroDaSelecao &c, QLineEdit *origem, const char *coluna, const QString &valor)
{
    const auto preencher = [&](const QString &numero, const QString &nome, const QString &cgccpf) {
        const std::pair<QLineEdit *, QString> caixas[] = {{c.Numero, numero}, {c.Nome, nome}, {c.CGCCPF, cgccpf}};
        // The box being typed in is left as it is: setText there would move the cursor, and the
        // trimmed text from the table would eat a space just typed.
        for (const auto &[caixa, texto] : caixas)
            if (caixa != origem && caixa->text() != texto)
                caixa->setText(texto);
    };
    if (valor.trimmed().isEmpty() || !ModuloDados) {
        preencher({}, {}, {});
        return;
    }
    db::Dataset d;
    d.setConnection(&ModuloDados->Geral);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select NUMCAD, NOMECAD, CGCCPF from CADASTRO where coalesce(Inativo,'N')='N' and %1 = :V").arg(QString::fromLatin1(coluna)));
    // NUMCAD is compared as an integer, so "007" finds party 7; the two other columns are compared
    // as text.
    if (origem == c.Numero)
        d.paramByName(QStringLiteral("V")).setValue(valor.trimmed().toInt());
    else
        d.paramByName(QStringLiteral("V")).setValue(valor.trimmed());
    d.open();
    if (d.isEmpty())
        preencher({}, {}, {});
    else
        preencher(d.field(0).value().toString(), d.field(1).value().toString().trimmed(), d.field(2).value().toString().trimmed());
}

}

void MontarCadastroDaSelecao(QWidget *janela, QFormLayout *f, TCadastroDaSelecao &c)
{
    const auto caixa = [&](const char *nome, const QString &rotulo, int tamanho) {
        auto *e = new QLineEdit(janela);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        f->addRow(rotulo, e);
        return e;
    };
    c.Numero = caixa("edtNumero", QStringLiteral("Número:"), 6);
    c.Nome = caixa("edtNome", QStringLiteral("Nome:"), 60);
    c.CGCCPF = caixa("edtCGCCPF", QStringLiteral("CGC ou CPF:"), 14);
    // Only what the operator types moves the other boxes, never what they are given.
    const TCadastroDaSelecao caixas = c;
    QObject::connect(c.Numero, &QLineEdit::textEdited, janela, [caixas](const QString &t) { LocalizarCadastro(caixas, caixas.Numero, "NUMCAD", t); });
    QObject::connect(c.CGCCPF, &QLineEdit::textEdited, janela, [caixas](const QString &t) { LocalizarCadastro(caixas, caixas.CGCCPF, "CGCCPF", t); });
    QObject::connect(c.Nome, &QLineEdit::textEdited, janela, [caixas](const QString &t) { LocalizarCadastro(caixas, caixas.Nome, "NOMECAD", t); });
    if (!ModuloDados)
        return;
    db::Dataset nomes;
    nomes.setConnection(&ModuloDados->Geral);
    nomes.setLockType(db::LockType::ReadOnly);
    nomes.setSql(QStringLiteral("select NOMECAD from CADASTRO where coalesce(Inativo,'N')='N' and NOMECAD is not null order by NOMECAD"));
    nomes.open();
    QStringList lista;
    for (nomes.first(); !nomes.eof(); nomes.next())
        lista << nomes.field(0).value().toString().trimmed();
    auto *completar = new QCompleter(lista, c.Nome);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    c.Nome->setCompleter(completar);
    // Picking a completion sets the text by program, which emits no textEdited, so the lookup has
    // to be started from here too.
    QObject::connect(completar, qOverload<const QString &>(&QCompleter::activated), janela,
                     [caixas](const QString &t) { LocalizarCadastro(caixas, caixas.Nome, "NOMECAD", t); });
}

QComboBox *MontarTiposDeDocumento(QWidget *janela, QLineEdit *codigo)
{
    auto *tipos = new QComboBox(janela);
    tipos->setObjectName(QStringLiteral("cbxCoddoc"));
    // Index 0 is the blank entry, shown for an empty or unknown code.
    tipos->addItem(QString(), QString());
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Geral);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select DESCDOC, CODDOC from DOCUMENT order by DESCDOC"));
        d.open();
        for (d.first(); !d.eof(); d.next())
            tipos->addItem(d.field(0).value().toString().trimmed(), d.field(1).value().toString().trimmed());
    }
    // activated comes from the user's choice and not from setCurrentIndex, so the handler below
    // cannot call this one back in a loop.
    QObject::connect(tipos, qOverload<int>(&QComboBox::activated), codigo, [tipos, codigo](int i) { codigo->setText(tipos->itemData(i).toString()); });
    QObject::connect(codigo, &QLineEdit::textChanged, tipos, [tipos](const QString &t) {
        const int i = tipos->findData(t.trimmed().toUpper());
        tipos->setCurrentIndex(i < 0 ? 0 : i);
    });
    return tipos;
}
