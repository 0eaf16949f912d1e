/*
 * Builds, before a test body runs, an 800 by 600 window that is already shown and holds an empty
 * frame answering to the class name TPanel, so a test only has to place controls in it. The three
 * widget classes publish plain members as Qt properties, which lets code that knows only a QObject
 * read and write them by name. ComoClasse settles the class name a control reports, and Colocar
 * names, sizes and shows it; both hand the same pointer back, so the calls can be nested.
 */
#pragma once
// A shown window with a panel, and stand-ins for the data-aware controls whose classes
// declare the options the designer offers.
#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QWidget>
#include <gtest/gtest.h>

class CaixaDeDados : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString valueChecked MEMBER valueChecked)
    Q_PROPERTY(QString valueUnchecked MEMBER valueUnchecked)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
public:
    using QCheckBox::QCheckBox;
    QString valueChecked = QStringLiteral("S");
    QString valueUnchecked = QStringLiteral("N");
    bool readOnly = false;
};

class ComboDeDados : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool autoDropDown MEMBER autoDropDown)
    Q_PROPERTY(bool showMatchText MEMBER showMatchText)
public:
    using QComboBox::QComboBox;
    bool autoDropDown = false;
    bool showMatchText = true;
};

class ImagemDeDados : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool stretch MEMBER stretch)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
public:
    using QFrame::QFrame;
    bool stretch = false;
    bool readOnly = false;
};

// Gives the control the system's class name when its own class does not carry it yet.
template <class W>
W *ComoClasse(W *controle, const char *classe)
{
    // The name is written only when it differs, so a control that already reports it is left
    // untouched.
    if (ui::vclClassName(controle) != QLatin1String(classe))
        ui::setVclClassName(controle, QString::fromLatin1(classe));
    return controle;
}

class RedesenhoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela.resize(800, 600);
        painel = ComoClasse(new QFrame(&janela), "TPanel");
        painel->setObjectName(QStringLiteral("pnlDados"));
        ui::setBounds(painel, {0, 0, 700, 550});
        janela.show();
    }

    template <class W>
    W *Colocar(W *controle, const char *nome, QRect r)
    {
        controle->setObjectName(QString::fromLatin1(nome));
        ui::setBounds(controle, r);
        // Qt keeps a child added to an already visible parent hidden until it is shown, and SetUp
        // has shown the window by then.
        controle->show();
        return controle;
    }

    QWidget janela;
    // Owned by janela through Qt parenting, so nothing deletes it here.
    QFrame *painel = nullptr;
};
