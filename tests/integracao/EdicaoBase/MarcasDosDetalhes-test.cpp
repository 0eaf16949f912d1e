// A detail's mark read at save time: an editor that changes it after initialisation (a
// group of linked documents switched on or off for the loaded record) is honoured.
#include "EditorDeTeste.h"

namespace {

struct CasoDeMarca {
    int naInicializacao;
    int naGravacao;
    int itensGravados;
};

TEST_F(EdicaoBaseTeste, AMarcaDoDetalheELidaNaGravacao)
{
    const CasoDeMarca casos[] = {
        {2, 0, 2},    // switched on after initialisation: saved with the master
        {0, 2, 0},    // switched off: left out
        {-1, 0, 2},
        {0, 0, 2},
        {2, 2, 0},
    };
    for (const CasoDeMarca &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.naInicializacao << " -> " << c.naGravacao);
        ModuloDados->Empresa.execute(QStringLiteral("delete from ITEM"));
        TEditorDeTeste e(true, c.naInicializacao);
        ASSERT_FALSE(e.NaoInicializado());
        ASSERT_NE(std::find(e.Detalhes.begin(), e.Detalhes.end(), &e.qryItens), e.Detalhes.end())
            << "registered whatever its mark";
        Preencher(e, QStringLiteral("Marca"));
        e.qryItens.setTag(c.naGravacao);
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        ASSERT_EQ(mensagem, QString());
        ASSERT_GT(chave, 0);
        EXPECT_EQ(Valor(QStringLiteral("DESCRICAO from MESTRE where ID=%1").arg(chave)).toString(), QStringLiteral("Marca"));
        EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID=%1").arg(chave)), c.itensGravados);
        EXPECT_EQ(Contar(QStringLiteral("ITEM")), c.itensGravados);
        EXPECT_EQ(e.qryItens.masterSource(), &e.dtsTabelaEdicao) << "linked to the master again after the save";
    }
}

// A detail left out of the save does not make the record modified nor put a loaded
// record into editing; switched on, it does.
TEST_F(EdicaoBaseTeste, DetalheForaDaGravacaoNaoAlteraORegistro)
{
    TEditorDeTeste e(true, 0);
    const int chave = GravarMestreCompleto(e, QStringLiteral("Carregado"));
    ASSERT_GT(chave, 0);
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);

    e.qryItens.setTag(-1);
    e.qryItens.append();
    e.qryItens.fieldByName(QStringLiteral("PRODUTO")).setValue(QStringLiteral("P3"));
    e.qryItens.post();
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_FALSE(e.RegistroModificado());
    e.qryItens.cancelUpdates();

    e.qryItens.setTag(0);
    e.qryItens.append();
    e.qryItens.fieldByName(QStringLiteral("PRODUTO")).setValue(QStringLiteral("P4"));
    e.qryItens.post();
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit);
    QString mensagem;
    int novaChave = chave;
    e.GravarRegistro(false, mensagem, &novaChave, true);
    ASSERT_EQ(mensagem, QString());
    EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID=%1 and PRODUTO='P4'").arg(chave)), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITEM where PRODUTO='P3'")), 0);
}

}
