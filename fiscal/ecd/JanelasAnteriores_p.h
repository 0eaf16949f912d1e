#pragma once
// The small pieces the windows of the older accounting files share: a labelled row, a code typed
// beside its list, a date list whose first day stands for a date not given, the "Gerar" that
// closes the window for its run.
#include "fiscal/DialogosDeArquivo.h"
#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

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
