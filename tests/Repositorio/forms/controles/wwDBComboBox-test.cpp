// The data-aware combo leaves its drop-down list for Qt to build when first needed, and is
// then what Qt's own editable combo is: its size, its list's place and scroll bars, its
// completion of what is typed.
#include "Repositorio/forms/controles/wwDBComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QStringList kItens{QStringLiteral("Preventiva\tP"), QStringLiteral("Corretiva\tC"), QStringLiteral("Uma classificação bem mais longa\tL")};

// Qt's own editable combo with the same items.
QComboBox *ComboDoQt(QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const QString &item : kItens)
        c->addItem(item.section(u'\t', 0, 0), item.section(u'\t', 1));
    return c;
}

TEST(wwDBComboBox, ListaFeitaQuandoPrecisaETalComoADoQt)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *nosso = new TwwDBComboBox(&janela);
    nosso->DefinirItens(kItens);
    EXPECT_TRUE(nosso->isEditable());
    EXPECT_EQ(nosso->findChild<QAbstractItemView *>(), nullptr) << "no list before it is needed";
    ASSERT_NE(nosso->lineEdit()->completer(), nullptr);
    EXPECT_EQ(nosso->lineEdit()->completer()->completionMode(), QCompleter::InlineCompletion);
    EXPECT_EQ(nosso->lineEdit()->completer()->caseSensitivity(), Qt::CaseInsensitive);
    QComboBox *doQt = ComboDoQt(&janela);
    layout->addWidget(nosso);
    layout->addWidget(doQt);
    janela.resize(300, 120);
    janela.show();
    for (QComboBox *c : {static_cast<QComboBox *>(nosso), doQt})
        c->showPopup();
    QAbstractItemView *lista = nosso->view();
    ASSERT_EQ(lista->model()->rowCount(), 3);
    EXPECT_EQ(lista->model()->index(1, 0).data().toString(), QStringLiteral("Corretiva"));
    EXPECT_EQ(lista->verticalScrollBarPolicy(), doQt->view()->verticalScrollBarPolicy());
    EXPECT_EQ(lista->parentWidget()->size(), doQt->view()->parentWidget()->size());
    EXPECT_EQ(lista->parentWidget()->geometry().left(), doQt->view()->parentWidget()->geometry().left());
    for (QComboBox *c : {static_cast<QComboBox *>(nosso), doQt})
        c->hidePopup();
    nosso->setCurrentIndex(1);
    EXPECT_EQ(nosso->ValorArmazenado(nosso->currentText()), QStringLiteral("C"));
}

// Outside a layout the combo keeps the size Qt's own gives it, before and after the show.
TEST(wwDBComboBox, TamanhoForaDeLayout)
{
    QWidget janela;
    auto *nosso = new TwwDBComboBox(&janela);
    nosso->DefinirItens(kItens);
    QComboBox *doQt = ComboDoQt(&janela);
    EXPECT_EQ(nosso->size(), doQt->size());
    EXPECT_EQ(nosso->testAttribute(Qt::WA_Resized), doQt->testAttribute(Qt::WA_Resized));
    janela.show();
    EXPECT_EQ(nosso->size(), doQt->size());
}

}
