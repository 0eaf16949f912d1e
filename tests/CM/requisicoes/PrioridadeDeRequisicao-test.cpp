// An exit that serves a requisition while an older one of the same place and product is still
// pending needs a warehouse manager; the authorisation is logged with the saved document.
#include "CM/requisicoes/PrioridadeDeRequisicao.h"
#include "CM/RegistroCM.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

namespace {

class PrioridadeDeRequisicao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Requisitions 1 and 2 of the 1st and 2nd, then 3 and 4 on one day, all at place 001 for product 10.
        empresa(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Status) values "
                                  "(1, '2026-03-01', '001', 'A'), (2, '2026-03-02', '001', 'A'), (3, '2026-03-05', '002', 'A'), "
                                  "(4, '2026-03-05', '002', 'A'), (5, '2026-02-01', '001', 'B')"));
        empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde) values "
                                  "(11, 1, 10, 5), (21, 2, 10, 5), (22, 2, 20, 1), (31, 3, 10, 2), (41, 4, 10, 2), (51, 5, 10, 9)"));
        empresa(QStringLiteral("insert into DOCREC (NUMINT) values (900)"));
    }
    // The editor's own step of the check before saving.
    static void passoDaPrioridade(TEdicaoDocFinanceiro &e)
    {
        for (const sf::VerificacaoAntesDeGravar &v : sf::VerificacoesAntesDeGravar())
            if (v.Passo == 30)
                v.Verificar(e);
    }
    void TearDown() override
    {
        cm::DefinirPedidoDeAutorizadorDoAlmoxarifado(nullptr);
        sf::DefinirVerificacaoDePrioridadeDeRequisicao(nullptr);
        ModuloConectado::TearDown();
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static std::vector<int> prioridade(std::vector<QVariant> itens, const QVariant &documento = {})
    {
        return cm::RequisicoesComPrioridade(ModuloDados->Empresa, itens, documento);
    }
};

TEST_F(PrioridadeDeRequisicao, RequisicoesMaisAntigasAindaPendentes)
{
    EXPECT_EQ(prioridade({21, 11, 22, 41, 31, QVariant(), 0}), (std::vector<int>{1, 0, 0, 3, 0, 0, 0}))
        << "the newer waits; the older, another product, the smaller line of a day and no link pass; a closed one never counts";
    // Served in full by another document, the older one no longer waits.
    empresa(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, \"RequisiçãoIt\") values (900, 10, 5, 11)"));
    EXPECT_EQ(prioridade({21}), std::vector<int>{0});
    EXPECT_EQ(prioridade({21}, 900), std::vector<int>{1}) << "what the document itself serves is what it is changing";
}

// Through the document editor: every linked item counts; a cancel stops silently, an authoriser
// who is not a warehouse manager is refused, a manager gives the log lines.
TEST_F(PrioridadeDeRequisicao, NoEditorDeSaida)
{
    TEdicaoDocFinanceiro e(nullptr, 10, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
    if (!e.TabelaEdicao.isEditing())
        e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 3, 10), QTime()));
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_NE(itens, nullptr);
    if (!itens->isActive())
        itens->open();
    for (const QVariant &ligado : {QVariant(11), QVariant(), QVariant(21), QVariant(41)}) {
        itens->append();
        itens->fieldByName(QStringLiteral("NUMREF")).setValue(10);
        itens->fieldByName(QStringLiteral("QTDE")).setValue(1);
        itens->fieldByName(QString::fromUtf8("RequisiçãoIt")).setValue(ligado);
        itens->post();
    }
    QStringList mensagens;
    std::optional<cm::AutorizadorDoAlmoxarifado> resposta;
    cm::DefinirPedidoDeAutorizadorDoAlmoxarifado([&](const QString &m) {
        mensagens << m;
        return resposta;
    });
    EXPECT_THROW(cm::VerificarPrioridadeDeRequisicao(e), EAbort);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.front().startsWith(QString::fromUtf8("Existem outras requisições que possuem \nprioridade")));
    resposta = cm::AutorizadorDoAlmoxarifado{QStringLiteral("ana"), false};
    try {
        cm::VerificarPrioridadeDeRequisicao(e);
        ADD_FAILURE() << "an authoriser without the right passed";
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(), QString::fromUtf8("Operador não tem permissão para este tipo de autorização!\n"
                                                     "O direito \"Permissão para autorizar atendimento de requisição fora de sequência\" "
                                                     "é concedido em \"Operador: Edição\", página \"Estoque\"."));
    }
    resposta = cm::AutorizadorDoAlmoxarifado{QStringLiteral("gil"), true};
    EXPECT_EQ(cm::VerificarPrioridadeDeRequisicao(e),
              (QStringList{"Autorizador=gil;Item de Requisicao=1", "Autorizador=gil;Item de Requisicao=3"}));

    // Registered, the document editor's check runs it only with consumption requisitions in use.
    RegistrarCM();
    mensagens.clear();
    passoDaPrioridade(e);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(sf::RegistrosDePrioridadeDeRequisicao(e).isEmpty());
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set RequisicaoSaidaConsumo = 'S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    passoDaPrioridade(e);
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(sf::RegistrosDePrioridadeDeRequisicao(e).size(), 2);
}

}
