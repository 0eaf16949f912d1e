// The unit conversion and product line editors on a real company database: opened from the
// menu, a conversion keyed by its pair of units, a repeated pair refused by the database with
// nothing written, a line saved inactive keeping 'N'.
#include "PD/tabelas/EdicoesDeTabelas.h"

#include "PD/RegistroPD.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace tabelas_teste {

// Opens the editors through their menu entries, fills the edit dataset as a user's typing would,
// saves through Gravar and checks the tables with Valor on a dataset of its own. The tests share
// no rows: the conversion test inserts its units, the product line test saves its own lines. Both
// keep a single window open and include one record after another in it, so a save also has to
// leave the window ready for the next inclusion.
class TabelasDeProdutos : public ModuloConectado {
protected:
    void TearDown() override
    {
        // a window's own pop-ups are top-level too and go with it
        QList<QPointer<QWidget>> janelas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEdicaoBase *>(w))
                janelas << w;
        // An entry whose window already went with its owner is null by now, thanks to QPointer,
        // and is passed over instead of deleted twice.
        qDeleteAll(janelas);
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Gives the first column of the first row. No row gives an invalid QVariant, which toInt()
    // reads as 0 and toString() as an empty text, so a missing row fails the comparisons below
    // instead of crashing them.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The outcome is judged by the message alone: empty means saved, any text means refused. The
    // result of GravarRegistro itself is not looked at.
    static QString Gravar(TEdicaoBase &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // Returns the first top-level window of type T, or null when the menu opened none; callers
    // assert on it before use and print the presenter's texts to show why.
    template <class T> static T *Aberta()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<T *>(w))
                return e;
        return nullptr;
    }
};

TEST_F(TabelasDeProdutos, ConversaoPeloParDeUnidades)
{
    // The units must exist before the window opens, as the test expects to find them in its lists.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into UNIDADE (CODIGO, DESCRICAO) values ('KG', 'Quilograma'), ('G', 'Grama'), "
                                                   "('TON', 'Tonelada')"));
    RegistrarPD();
    QAction acao;
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imtConversaoDeUnidadeEdicao"), &acao));
    TEdicaoConversaoDeUnidade *e = Aberta<TEdicaoConversaoDeUnidade>();
    ASSERT_NE(e, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Conversão de unidade: Edição"));
    // the list offers the units by description
    ASSERT_EQ(e->cbxUnBase->count(), 3);
    // Grama comes first although KG was inserted first, which tells the order by description from
    // the order of insertion.
    EXPECT_EQ(e->cbxUnBase->itemText(0), QStringLiteral("Grama"));
    EXPECT_EQ(e->cbxUnBase->MenuLookup, QStringLiteral("imUnidadeConsulta"));
    EXPECT_EQ(e->cbxUnResult->MenuInsert, QStringLiteral("imUnidadeEdicao"));

    // Starts a new record on each call, so a refused pair is a fresh inclusion and not a change to
    // the row saved before.
    const auto conversao = [&](const char *de, const char *para, const char *formula) {
        e->btnIncluirClick();
        e->TabelaEdicao.fieldByName(QStringLiteral("UN_BASE")).setValue(QString::fromLatin1(de));
        e->TabelaEdicao.fieldByName(QStringLiteral("UN_RESULT")).setValue(QString::fromLatin1(para));
        e->TabelaEdicao.fieldByName(QStringLiteral("FORMULA")).setValue(QString::fromLatin1(formula));
        return Gravar(*e);
    };
    EXPECT_TRUE(conversao("KG", "G", "X*1000").isEmpty());
    EXPECT_TRUE(conversao("G", "KG", "X/1000").isEmpty()) << "the pair is the key, either way round";
    EXPECT_FALSE(conversao("KG", "G", "X*999").isEmpty()) << "a pair that exists is refused by the database";
    // KG to G and G to KG are two rows; the third attempt adds none, and the formula read next is
    // still X*1000, not the refused X*999.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONVUNID")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select FORMULA from CONVUNID where UN_BASE = 'KG' and UN_RESULT = 'G'")).toString(),
              QStringLiteral("X*1000"));
}

TEST_F(TabelasDeProdutos, LinhaInativaGuardaN)
{
    RegistrarPD();
    QAction acao;
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imtLinhaEdicao"), &acao));
    TEdicaoLinha *e = Aberta<TEdicaoLinha>();
    ASSERT_NE(e, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Linha: Edição"));
    // Inactive goes first and active second, so the window ends on a line showing "Sim"; the final
    // check depends on that.
    const struct {
        const char *codigo, *ativo;
    } casos[] = {{"L1", "Não"}, {"L2", "Sim"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        e->btnIncluirClick();
        e->TabelaEdicao.fieldByName(QString::fromUtf8("Código")).setValue(QString::fromLatin1(c.codigo));
        e->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Linha"));
        e->cbxAtivo->setCurrentIndex(e->cbxAtivo->findText(QString::fromUtf8(c.ativo)));
        // The list shows "Não" or "Sim" while the column keeps 'N' or 'S'; ValorArmazenado does
        // that translation, and the field is set explicitly here besides the list's index.
        e->TabelaEdicao.fieldByName(QStringLiteral("Ativo")).setValue(e->cbxAtivo->ValorArmazenado(QString::fromUtf8(c.ativo)));
        EXPECT_TRUE(Gravar(*e).isEmpty());
    }
    EXPECT_EQ(Valor(QString::fromUtf8("select Ativo from Linha where Código = 'L1'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Valor(QString::fromUtf8("select Ativo from Linha where Código = 'L2'")).toString(), QStringLiteral("S"));
    // found again by its key, the list shows the stored value
    e->TabelaEdicao.close();
    // The key is given while the dataset is closed, so that open() reads L1 with it. The list
    // stood at "Sim" from L2, so "Não" can appear just by following the stored 'N'.
    e->TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(QStringLiteral("L1"));
    e->TabelaEdicao.open();
    EXPECT_EQ(e->cbxAtivo->currentText(), QString::fromUtf8("Não"));
}

}
