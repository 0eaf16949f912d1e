// The financial documents' items run from the menu of a real main window.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/ItensDeDocumento.h"
#include "Sf/RegistroSf.h"
#include "fleet/RegistroFleet.h"
#include "fleet/combustivel/Lubrificacao.h"
#include "mainwindow/servicos/Menu.h"
#include "support/JanelaConectada.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/janela/Solicitante.h"

#include <QPointer>

namespace documentospelomenu_teste {

class DocumentosPeloMenu : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarSf();
        RegistrarFleet();
    }
    void TearDown() override
    {
        for (TEdicaoDocFinanceiro *e : janela ? janela->findChildren<TEdicaoDocFinanceiro *>() : QList<TEdicaoDocFinanceiro *>())
            delete e;
        JanelaConectada::TearDown();
    }
    QList<TEdicaoDocFinanceiro *> editores() const { return janela->findChildren<TEdicaoDocFinanceiro *>(); }
};

// Every item opens its kind's editor on its side, in the item's mode, as an MDI window.
TEST_F(DocumentosPeloMenu, CadaItemAbreOEditorDoSeuTipo)
{
    executar(QStringLiteral("update PARFN set UsarLocalPorItem='S'"));
    abrir();
    for (const sf::ItemDeDocumento &i : sf::ItensDeDocumento()) {
        const char *nome = ItemDoMenu(i.Item).Nome;
        SCOPED_TRACE(nome);
        // Items of other systems' menus are reached by name, through the same dispatcher.
        if (QAction *acao = item(QString::fromLatin1(nome)))
            acao->trigger();
        else
            EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(nome)));
        ASSERT_EQ(editores().size(), 1) << mostrado().toStdString();
        TEdicaoDocFinanceiro *e = editores().front();
        EXPECT_EQ(e->TipoDocumento(),
                  sf::TipoDocumentoFinanceiro(QString::fromUtf8(i.Modulo), QString::fromUtf8(i.NomeDoTipo)));
        EXPECT_EQ(e->NomeTabela(), QString::fromLatin1(i.Tabela));
        EXPECT_EQ(e->Modo(), i.Modo());
        EXPECT_FALSE(e->NaoInicializado());
        EXPECT_EQ(e->Solicitante ? e->Solicitante->Nome : QString(), QString::fromLatin1(nome));
        delete e;
    }
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
}

// With integrated maintenance the fleet's lubrication is the internal lubrication document.
TEST_F(DocumentosPeloMenu, LubrificacaoDaFrota)
{
    abrir();
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcLubrificacao")));
    ASSERT_EQ(editores().size(), 1) << mostrado().toStdString();
    TEdicaoDocFinanceiro *e = editores().front();
    EXPECT_EQ(e->TipoDocumento(), 46);
    EXPECT_TRUE(e->Receber());
    EXPECT_EQ(e->Modo(), 2);
    delete e;
    executar(QString::fromUtf8("update PEMPRESA set \"ManutençãoIntegrada\" = 'N'"));
    janela.reset();
    abrir();
    ExecutarItemDoMenu(QStringLiteral("imcLubrificacao"));
    EXPECT_TRUE(editores().isEmpty());
    // without integration, the maintenance's own lubrication editor in its register mode
    const QList<TLubrificacao *> lubrificacoes = janela->findChildren<TLubrificacao *>();
    ASSERT_EQ(lubrificacoes.size(), 1) << mostrado().toStdString();
    EXPECT_EQ(lubrificacoes.front()->windowTitle(), QString::fromUtf8("Manutenção de lubrificações"));
    delete lubrificacoes.front();
}

// Without places per item the entry with automatic transfer says why and opens nothing, while
// the entry for direct consumption opens.
TEST_F(DocumentosPeloMenu, EntradaComTransferenciaSemLocalPorItem)
{
    abrir();
    // Stock entries belong to another system's menu: reached by name.
    ExecutarItemDoMenu(QStringLiteral("imEntradaComTransferenciaAutomatica"));
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8(
        "Entrada com transferência automática para consumo direto só pode ser executada caso o sistema esteja "
        "configurado para usar local por item")))
        << mostrado().toStdString();
    EXPECT_TRUE(editores().isEmpty());
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imEntradaConsumoDireto")));
    ASSERT_EQ(editores().size(), 1);
    EXPECT_EQ(editores().front()->TipoDocumento(), 8);
}

// An operator's group reaches only the documents it was given.
TEST_F(DocumentosPeloMenu, OperadorSoAbreOQueSeuGrupoPermite)
{
    operador(QStringLiteral("caixa"), QStringLiteral("CX"), {QStringLiteral("MovContasAReceberLancamentos")});
    abrir(QStringLiteral("caixa"), QStringLiteral("senha-caixa"));
    auto *receber = peloMenu<TEdicaoDocFinanceiro>("MovContasAReceberLancamentos");
    ASSERT_NE(receber, nullptr);
    EXPECT_TRUE(receber->Receber());
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("MovContasAPagarLancamentos")));
    EXPECT_EQ(editores().size(), 1);
    // A user program is held to the same rights.
    EXPECT_THROW(sf::EdicaoDocFinanceiro({QStringLiteral("DOCPAG")}, 1), EErro);
    std::unique_ptr<TEdicaoDocFinanceiro> porNome(sf::EdicaoDocFinanceiro({QStringLiteral("DOCREC")}, 1));
    EXPECT_TRUE(porNome->Receber());
}

// A payable being typed is not thrown away by "Desconectar": the operator is asked, "Não" keeps
// the window and every typed value, "Sim" gives the payable up and disconnects. A number the
// field refuses is typed work as well.
TEST_F(DocumentosPeloMenu, DesconectarComUmaContaDigitadaPergunta)
{
    for (const char *numero : {"4711", "NF 4711"}) {
        SCOPED_TRACE(numero);
        janela.reset();
        presenter.responder = nullptr;
        abrir();
        QPointer<TEdicaoDocFinanceiro> conta = peloMenu<TEdicaoDocFinanceiro>("MovContasAPagarLancamentos");
        ASSERT_TRUE(conta);
        digitar(conta->edtNumdoc, QString::fromLatin1(numero));
        digitar(conta->edtHistorico, QStringLiteral("Cimento para a obra"));
        QString numeroNaTela = conta->edtNumdoc->text();
        int perguntas = 0;
        ui::ModalResult resposta = ui::ModalResult::No;
        presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
            if (!m.text.contains(QStringLiteral("perder as alterações")))
                return std::nullopt;
            ++perguntas;
            return resposta;
        };
        QAction *desconectar = item(QStringLiteral("ConectarBancoDeDados"));
        ASSERT_NE(desconectar, nullptr);
        desconectar->trigger();
        EXPECT_EQ(perguntas, 1) << mostrado().toStdString();
        EXPECT_NE(ModuloDados, nullptr);
        ASSERT_TRUE(conta);
        EXPECT_TRUE(conta->isVisible());
        EXPECT_EQ(conta->edtNumdoc->text(), numeroNaTela);
        EXPECT_TRUE(numeroNaTela.remove(u'.').contains(QStringLiteral("4711"))) << numeroNaTela.toStdString();
        EXPECT_EQ(conta->edtHistorico->text(), QStringLiteral("Cimento para a obra"));

        resposta = ui::ModalResult::Yes;
        desconectar->trigger();
        EXPECT_EQ(perguntas, 2);
        EXPECT_EQ(ModuloDados, nullptr);
        EXPECT_FALSE(conta);
    }
}

} // namespace documentospelomenu_teste
