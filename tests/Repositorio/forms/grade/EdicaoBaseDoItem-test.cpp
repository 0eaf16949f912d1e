// Ctrl+E's row editor: its buttons by the dataset's state, one line per grid column (a check
// box column stays a check box), Enter past the last line of the last row making a new row, and
// the grid's exit event put back after it closes.
#include "GradeFixture.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/grade/EdicaoBaseDoItem.h"
#include "Repositorio/forms/grade/ItemDoGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WidgetEvents.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EdicaoBaseDoItem : public GradeFixture {
protected:
    void SetUp() override
    {
        GradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        Criar(QStringLiteral("create table ItemTeste (Codigo integer primary key, Nome varchar(30), Ativo char(1))"));
        Criar(QStringLiteral("insert into ItemTeste values (1, 'Um', 'S')"));
        Criar(QStringLiteral("insert into ItemTeste values (2, 'Dois', 'N')"));
        dados.setConnection(&ModuloDados->Empresa);
        dados.setLockType(db::LockType::BatchOptimistic);
        dados.setSql(QStringLiteral("select * from ItemTeste order by Codigo"));
        dados.open();
        grade.setSelected({QString::fromUtf8("Codigo\t5\tCódigo"), QStringLiteral("Nome\t20\tNome~do item"), QStringLiteral("Ativo\t3\tAtivo")});
        grade.setControlType({QStringLiteral("Ativo;CheckBox;S;N")});
        grade.setDataSource(&fonte);
    }
    db::Dataset dados;
    db::DataSource fonte{&dados};
    ui::DatasetGrid grade;
};

// The eight buttons with their captions and hints, and when each is enabled.
TEST_F(EdicaoBaseDoItem, BotoesPeloEstadoDosDados)
{
    const QStringList esperados = {QStringLiteral("btnPrimeiro|<<|Ir para a primeira linha"), QStringLiteral("btnAnterior|<|Ir para a linha anterior"),
                                   QString::fromUtf8("btnProximo|>|Ir para a próxima linha"), QString::fromUtf8("btnUltimo|>>|Ir para a última linha"),
                                   QStringLiteral("btnNovo|+|Criar nova linha"), QStringLiteral("btnExcluir|-|Excluir linha"),
                                   QString::fromUtf8("btnCancelar|x|Cancelar alterações desta linha"), QStringLiteral("btnFechar|Fechar|")};
    QStringList botoes;
    for (const TBotaoDoItem &b : BotoesDaEdicaoDoItem())
        botoes << QString::fromUtf8(b.nome) + u'|' + QString::fromUtf8(b.legenda) + u'|' + QString::fromUtf8(b.dica);
    EXPECT_EQ(botoes, esperados);

    // in the buttons' order: 1 enabled, 0 not
    db::Dataset vazio;
    vazio.setConnection(&ModuloDados->Empresa);
    vazio.setSql(QStringLiteral("select * from ItemTeste where Codigo < 0"));
    vazio.open();
    const auto estados = [&](const db::Dataset &d) {
        QString s;
        for (const TBotaoDoItem &b : BotoesDaEdicaoDoItem())
            s += BotaoDoItemHabilitado(QString::fromLatin1(b.nome), d) ? u'1' : u'0';
        return s;
    };
    EXPECT_EQ(estados(vazio), QStringLiteral("00001001")) << "empty: only + and Fechar";
    dados.first();
    EXPECT_EQ(estados(dados), QStringLiteral("00111101")) << "first row";
    dados.last();
    EXPECT_EQ(estados(dados), QStringLiteral("11001101")) << "last row";
    dados.edit();
    EXPECT_EQ(estados(dados), QStringLiteral("11001111")) << "editing: x too";
    dados.cancel();
}

// One line per column, in the grid's order; the check box column stores S and N; Enter on the
// last line of the last row makes a new row and goes back to the first line.
TEST_F(EdicaoBaseDoItem, LinhasEEnterNaUltima)
{
    TEdicaoBaseDoItem janela;
    janela.AssociarGrade(grade);
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_EQ(janela.Legendas(), (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nome do item"), QStringLiteral("Ativo")}));
    auto *ativo = qobject_cast<TDBCheckBox *>(janela.ControleDaLinha(2));
    ASSERT_NE(ativo, nullptr);
    dados.first();
    EXPECT_TRUE(ativo->isChecked());
    QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(5, ativo->height() / 2));
    EXPECT_EQ(dados.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("N"));

    dados.last();
    janela.AtualizarBotoes();
    janela.ControleDaLinha(2)->setFocus();
    QTest::keyClick(&janela, Qt::Key_Return);
    EXPECT_EQ(dados.state(), db::DatasetState::Insert) << "a new row past the end";
    EXPECT_TRUE(janela.ControleDaLinha(0)->hasFocus());
    EXPECT_TRUE(janela.btnCancelar->isEnabled());
    QTest::mouseClick(janela.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(dados.state(), db::DatasetState::Browse);
    EXPECT_EQ(dados.recordCount(), 2) << "the new row cancelled";
}

// Ctrl+E's way in: the grid's exit event is off while the dialog runs and back after it, also
// when the dialog ends by Escape; a grid over no rows is refused.
TEST_F(EdicaoBaseDoItem, SaidaDaGradeDevolvida)
{
    int saidas = 0;
    ui::events(&grade).onExit.set([&](QWidget *) { ++saidas; });
    const auto saida = ui::events(&grade).onExit.handler();
    bool semSaida = false;
    {
        ui::ScopedModalRunner modal([&](QWidget *w) {
            semSaida = !ui::events(&grade).onExit;
            auto *j = qobject_cast<TEdicaoBaseDoItem *>(w);
            EXPECT_NE(j, nullptr);
            if (j)
                EXPECT_EQ(j->Legendas().size(), 3);
            return int(ui::ModalResult::Cancel);
        });
        AbrirItemDoGrid(grade);
    }
    EXPECT_TRUE(semSaida);
    EXPECT_EQ(ui::events(&grade).onExit.handler(), saida);
    ui::DatasetGrid semDados;
    EXPECT_THROW(AbrirItemDoGrid(semDados), EErro);
}

}
