#pragma once
// The small pieces the windows of the older accounting files share: a labelled row, a code typed
// beside its list, a date list whose first day stands for a date not given, the "Gerar" that
// closes the window for its run.
#include "fiscal/DialogosDeArquivo.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/EdicaoCalculadora.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include <initializer_list>

namespace fiscal::ecd::janelas {


inline QLineEdit *Linha(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

inline QComboBox *Lista(QWidget *dono, const char *nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

inline void ComRotulo(QFormLayout *formulario, const QString &texto, QWidget *controle)
{
    auto *rotulo = new QLabel(texto, controle->parentWidget());
    rotulo->setBuddy(controle);
    formulario->addRow(rotulo, controle);
}

// A code typed beside its list: the list shows the code's row, a row chosen writes its code.
inline QWidget *CodigoComLista(QWidget *dono, QLineEdit *codigo, QComboBox *lista)
{
    auto *linha = new QWidget(dono);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    codigo->setParent(linha);
    lista->setParent(linha);
    codigo->setMaximumWidth(70);
    l->addWidget(codigo);
    l->addWidget(lista, 1);
    QObject::connect(codigo, &QLineEdit::textChanged, lista,
                     [codigo, lista] { lista->setCurrentIndex(std::max(0, lista->findData(codigo->text().trimmed()))); });
    QObject::connect(lista, &QComboBox::activated, codigo, [codigo, lista] { codigo->setText(lista->currentData().toString()); });
    return linha;
}

// The registrations beside a code: every name and number, by name, listed under "Nome" and
// "Número"; the first row is none.
inline void ListasDeCadastros(std::initializer_list<QComboBox *> listas)
{
    std::vector<std::pair<QString, QString>> cadastros{{QString(), QString()}};
    if (ModuloDados) {
        db::Dataset c;
        c.setConnection(&ModuloDados->Empresa);
        c.setSql(QStringLiteral("select NUMCAD, NOMECAD from CADASTRO order by NOMECAD"));
        c.open();
        for (; !c.eof(); c.next())
            cadastros.emplace_back(c.field(1).asString(), c.field(0).asString());
    }
    for (QComboBox *lista : listas) {
        auto *modelo = qobject_cast<QStandardItemModel *>(lista->model());
        modelo->setColumnCount(2);
        for (const auto &[nome, numero] : cadastros) {
            lista->addItem(nome, numero);
            auto *item = new QStandardItem(numero);
            item->setEditable(false);
            modelo->setItem(lista->count() - 1, 1, item);
        }
        modelo->setHorizontalHeaderLabels({QStringLiteral("Nome"), QString::fromUtf8("Número")});
        auto *tabela = new QTableView(lista);
        tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
        tabela->setSelectionMode(QAbstractItemView::SingleSelection);
        tabela->verticalHeader()->hide();
        tabela->setShowGrid(false);
        lista->setView(tabela);
        const int letra = lista->fontMetrics().averageCharWidth();
        tabela->setColumnWidth(0, 50 * letra + 8);
        tabela->setColumnWidth(1, 10 * letra + 8);
        tabela->setMinimumWidth(60 * letra + 20);
    }
}

// An amount typed with the decimal comma (no letters get in) or worked out on its drop-down
// calculator, shown ",0.00" while not being typed.
inline TEdicaoCalculadora *EdicaoDeValor(QWidget *dono, const char *nome)
{
    auto *e = new TEdicaoCalculadora(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$")), e));
    e->DefinirDisplayFormat(QStringLiteral(",0.00"));
    e->DefinirValor(0.0);
    return e;
}

// A kept amount back in its edit; nothing kept, or nothing readable, is 0.
inline void MostrarValor(TEdicaoNumerica *e, const QString &texto)
{
    const QVariant v = texto.trimmed().isEmpty() ? QVariant() : db::parseNumber(texto);
    e->DefinirValor(v.isValid() ? v.toDouble() : 0.0);
}

inline QDateEdit *DataVazia(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}

inline QDate DataEscolhida(const QDateEdit *d)
{
    return DataPreenchida(d) ? d->date() : QDate();
}

// "Gerar" of a window whose run comes after it closes: a clean check closes it accepted; a
// refusal closes it and says why.
inline void FecharParaGerar(QWidget *janela, const QString &recusa)
{
    if (recusa.isEmpty())
        ui::setModalResult(janela, QDialog::Accepted);
    janela->close();
    if (!recusa.isEmpty())
        MensagemErro(recusa);
}

}
