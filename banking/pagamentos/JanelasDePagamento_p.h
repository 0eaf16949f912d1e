#pragma once
// What the supplier-payment windows of both layouts share: the send date's field, the dialogs'
// "Enviar" and "Cancelar", and the progress windows' body of a printable list.
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/ui/Modal.h"

#include <QBoxLayout>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

// A day as the windows show it, empty for none.
inline QString TextoDaDataDePagamento(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Where the send dialogs keep their date and account between runs.
inline constexpr const char *kMemoriaDoEnvio = "Software\\QVR\\Geral";

// "edtData": a date typed as dd/mm/aaaa or picked from its calendar.
inline TCampoDeData *CampoDaDataDePagamento(QWidget *dono)
{
    auto *e = new TCampoDeData(dono);
    e->setObjectName(QStringLiteral("edtData"));
    return e;
}

// "Enviar" (the default) closes the dialog with OK once `conferir` agrees; "Cancelar" without.
inline void BotoesDoEnvioDePagamento(QDialog *dialogo, QBoxLayout *coluna, std::function<bool()> conferir)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *enviar = new QPushButton(QStringLiteral("Enviar"), dialogo);
    enviar->setObjectName(QStringLiteral("btnEnviar"));
    enviar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), dialogo);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(enviar);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);
    QObject::connect(enviar, &QPushButton::clicked, dialogo, [dialogo, conferir = std::move(conferir)] {
        if (!conferir())
            return;
        ui::setModalResult(dialogo, QDialog::Accepted);
        dialogo->accept();
    });
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, [dialogo] {
        ui::setModalResult(dialogo, QDialog::Rejected);
        dialogo->reject();
    });
}

// Between the bar and the button: `rotulo`, the link "Imprimir" in `cor` (hidden until the end),
// which prints the list under the title `titulo` gives, and the list "lstPgtos" of `colunas`.
inline void CorpoDaJanelaDePagamento(QWidget *janela, const QString &rotulo, const char *cor, QLabel *&link, QTreeWidget *&lista,
                                     const QStringList &colunas, const std::function<void(QWidget *, int)> &adicionar,
                                     std::function<QString()> titulo)
{
    auto *faixa = new QWidget(janela);
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(rotulo, faixa));
    link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: %1\">Imprimir</a>").arg(QString::fromLatin1(cor)), faixa);
    link->setObjectName(QStringLiteral("lblImprimir"));
    link->setCursor(Qt::PointingHandCursor);
    link->hide();
    linha->addWidget(link);
    linha->addStretch();
    adicionar(faixa, 0);
    lista = new QTreeWidget(janela);
    lista->setObjectName(QStringLiteral("lstPgtos"));
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels(colunas);
    adicionar(lista, 1);
    QObject::connect(link, &QLabel::linkActivated, janela, [lista, titulo = std::move(titulo)] { ImprimirLista(titulo(), *lista); });
}
