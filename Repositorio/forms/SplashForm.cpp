/*
 * A frameless window with the product name and version, put on screen by Exibir before the caller
 * starts work that blocks the event loop. It has no parent, so whoever creates it must also
 * destroy it.
 */
#include "Repositorio/forms/SplashForm.h"
#include "platform/ui/MdiHost.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

TSplashForm::TSplashForm(const QString &produto, const QString &versao)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    resize(568, 261);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TSplashForm { background: #1f3b57; border: 1px solid #0d1c2b; }"
                                 "QLabel { color: white; }"));

    lblProduto = new QLabel(produto.isEmpty() ? QGuiApplication::applicationDisplayName() : produto, this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setAlignment(Qt::AlignCenter);
    QFont fonte = lblProduto->font();
    fonte.setPointSize(28);
    fonte.setBold(true);
    lblProduto->setFont(fonte);

    // "2.1" becomes "Versão 2.1"; when neither source has a version the label stays empty instead
    // of showing the bare word.
    const QString v = versao.isEmpty() ? QCoreApplication::applicationVersion() : versao;
    lblVersao = new QLabel(v.isEmpty() ? QString() : QStringLiteral("Versão ") + v, this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(2);
    layout->addWidget(lblProduto);
    layout->addWidget(lblVersao);
    layout->addStretch(3);
}

void TSplashForm::Exibir()
{
    ui::centerOnScreen(this);
    show();
    // Painting is forced now because the event loop may not run again for a while. processEvents
    // can also run other pending handlers, so callers must be ready for that.
    repaint();
    QCoreApplication::processEvents();
}
