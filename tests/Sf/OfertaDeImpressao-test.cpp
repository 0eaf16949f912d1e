// The invoice offered right after a new sale or transfer is saved: which kinds, which option,
// asked or not; a sale whose print is asked about and declined prints nothing, and its simple
// remittance asks nothing. The print itself is in the issuing window's tests.
#include "Sf/OfertaDeImpressao.h"
#include "Sf/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Personalizacao.h"
#include "platform/ui/Modal.h"

#include "ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

namespace ofertadeimpressao_teste {

TEST(OfertaDeImpressao, TiposEOpcoes)
{
    const struct {
        int tipo;
        char venda, transferencia;
        bool imprimir;
        const char *pergunta;
        int modo;
    } casos[] = {
        {14, '2', 0, true, "Imprimir nota fiscal ?", 5},
        {14, '3', '2', true, "", 5},
        {14, '1', '3', false, "", 0},
        {28, '3', 0, true, "", 5},
        {33, '2', 0, true, "Imprimir nota fiscal ?", 5},
        {37, 0, '3', false, "", 0},
        {11, '3', '2', true, "Imprimir nota de transferência ?", 11},
        {15, 0, '3', true, "", 11},
        {27, '2', '1', false, "", 0},
        {1, '3', '3', false, "", 0},
        {7, '2', '2', false, "", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const sf::OfertaDeImpressao o = sf::OfertaDeImpressaoAposIncluir(c.tipo, c.venda, c.transferencia);
        EXPECT_EQ(o.Imprimir, c.imprimir);
        EXPECT_EQ(o.Pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(o.Modo, c.modo);
    }
}

class Venda : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

class OfertaNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ImprimirVendaAposInclusao", "2 - Perguntar"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Cliente', 'SP')"));
        ModuloDados->Empresa.execute(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('301', 'Remessas', '001')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'CLI')\n"
            "insert into REF (Numref, Ident, Tipo) values (1, 'Kit', 'G')\n"
            "insert into REF (Numref, Ident, Tipo) values (2, 'Peça', 'G')"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
};

TEST_F(OfertaNoEditor, VendaPerguntaUmaVezEORecusadoNaoImprime)
{
    QStringList perguntas;
    presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
        perguntas << m.text;
        return ui::ModalResult::No;
    };
    int remessas = 0;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *remessa = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!remessa)
            return 0;
        ++remessas;
        QString mensagem;
        remessa->GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QString());
        return 1;
    });
    Venda venda(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(venda.NaoInicializado());
    EXPECT_EQ(venda.Estado.Parametros.ImprimirVendaAposInclusao, '2');
    venda.Interativo = false;
    Por(venda.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(venda.TabelaEdicao, "CLIENTE", 1);
    Por(venda.TabelaEdicao, "HISTORICO", QStringLiteral("Venda"));
    Por(venda.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(venda.TabelaEdicao, "GerarRemessa", QStringLiteral("S"));
    venda.AlterarItemDoDocumento(true, [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        d.fieldByName(QStringLiteral("ProdutoAuxiliar")).setValue(2);
        d.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
        d.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
    });
    QString mensagem;
    venda.GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_EQ(mensagem, QString());
    EXPECT_EQ(remessas, 1);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Imprimir nota fiscal ?")});
    // a change is no new document: nothing is offered
    perguntas.clear();
    Por(venda.TabelaEdicao, "HISTORICO", QStringLiteral("Venda alterada"));
    venda.GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_EQ(mensagem, QString());
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(u'\n').toStdString();
}


} // namespace ofertadeimpressao_teste
