#include "Repositorio/core/Identificadores.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/ui/Ownership.h"
#include "Utf16.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(CriarIdentificadorValido, NomeFeitoDaLegenda)
{
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"Preço de venda (R$)", u"PrecoDeVendaR"},
        {u"valor total", u"ValorTotal"},
        {u"Código/Descrição", u"CodigoDescricao"},
        {u"nº do doc.", u"NDoDoc"},
        {u"a-b+c*d=e", u"ABCDE"},
        {u"Ação_pendente", u"Acao_pendente"},
        {u"% (R$)", u"R"},
        {u"", u""},
        {u" ().", u""}, // only separators: empty, not an error
    };
    for (const auto &[texto, nome] : casos) {
        EXPECT_EQ(CriarIdentificadorValido(nullptr, q(texto)), q(nome)) << q(texto).toStdString();
    }
}

TEST(CriarIdentificadorValido, RecusaOQueNaoEhIdentificador)
{
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"1º trimestre", u"1Trimestre"},
        {u"a|b", u"A|b"},
        {u"Straße", u"Straße"},
    };
    for (const auto &[texto, nome] : casos) {
        try {
            CriarIdentificadorValido(nullptr, q(texto));
            ADD_FAILURE() << "aceitou " << q(texto).toStdString();
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), u'\'' + q(nome) + QStringLiteral("' não é um identificador válido"));
        }
    }
}

TEST(CriarIdentificadorValido, ContadorTornaUnicoEntreOsComponentesDoDono)
{
    QWidget janela;
    QWidget painel(&janela), outroPainel(&janela);
    auto *existente = new QLineEdit(&painel);
    existente->setObjectName(QStringLiteral("Valor"));
    auto *novo = new QLineEdit(&outroPainel);
    EXPECT_EQ(CriarIdentificadorValido(novo, QStringLiteral("valor")), QStringLiteral("Valor1"));
    auto *segundo = new QLineEdit(&painel);
    segundo->setObjectName(QStringLiteral("valor1")); // names compare without regard to case
    EXPECT_EQ(CriarIdentificadorValido(novo, QStringLiteral("valor")), QStringLiteral("Valor12"));

    // The component's own name is no clash.
    novo->setObjectName(QStringLiteral("Total"));
    EXPECT_EQ(CriarIdentificadorValido(novo, QStringLiteral("total")), QStringLiteral("Total"));
}

TEST(CriarIdentificadorValido, JanelasLevamOContadorComSublinhado)
{
    QWidget principal;
    QWidget a, b, nova;
    a.setObjectName(QStringLiteral("Valor"));
    b.setObjectName(QStringLiteral("Valor_1"));
    for (QWidget *w : {&a, &b, &nova})
        ui::setOwner(w, &principal);
    EXPECT_EQ(CriarIdentificadorValido(&nova, QStringLiteral("Valor")), QStringLiteral("Valor_1_2"));
    ui::setOwner(&b, nullptr);
    EXPECT_EQ(CriarIdentificadorValido(&nova, QStringLiteral("Valor")), QStringLiteral("Valor_1"));
    for (QWidget *w : {&a, &nova})
        ui::setOwner(w, nullptr);
}

TEST(ObterNomeSemQualificador, UltimoNomeDaExpressao)
{
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"T.Campo", u"T.Campo"}, // a single point does not separate
        {u"db..Tabela", u"Tabela"},
        {u"TabelasQVR..Cidade C", u"C"},
        {u"x as [Centro de Custo]", u"Centro de Custo"},
        {u"sum(a) \"Total geral\"", u"Total geral"},
        {u"Total = isnull(x,0)", u""},
        {u"isnull(x,0) Total", u"Total"},
        {u"Valor=a.b", u"a.b"},
        {u"a,b", u"b"},
        {u"Campo", u"Campo"},
        {u"\"", u""},
        {u"", u""},
    };
    for (const auto &[nome, esperado] : casos) {
        EXPECT_EQ(ObterNomeSemQualificador(q(nome)), q(esperado)) << q(nome).toStdString();
    }
}

TEST(RemoverSufixoNumerico, NomeDaJanelaSemOSufixoDeInstancia)
{
    EXPECT_EQ(RemoverSufixoNumerico(QStringLiteral("EdicaoCadastro_2")), QStringLiteral("EdicaoCadastro"));
    EXPECT_EQ(RemoverSufixoNumerico(QStringLiteral("Nota_Fiscal")), QStringLiteral("Nota_Fiscal"));
}

}
