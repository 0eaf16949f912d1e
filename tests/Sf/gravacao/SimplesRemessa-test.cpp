// A sale marked "Gerar Remessa" gets its simple remittance once it is committed, built in an editor
// of its own and saved there; a second remittance of the same sale is refused.
#include "Sf/gravacao/SimplesRemessa.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/ui/Modal.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace simplesremessa_teste {

// The checks before saving ask the operator and have tests of their own.
class Venda : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    // Naming TEdicaoBase skips the TEdicaoDocFinanceiro step and still runs the one beneath it.
    // This covers only the sale: the remittance editor is built by the code under test, so it is
    // not a Venda.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// Gives each test one branch with two locals, one client and two products. Its helpers read the
// company database and drive any document editor, sale or remittance alike.
class SimplesRemessa : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so it has to be looked for
        // here. Without a module the inserts below would dereference null.
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        // The name goes in through the Geral connection and the CLIENTE row through Empresa. Both
        // use number 1, the client the sales name.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Cliente', 'SP')"));
        // Sales are made at local 001 and the remittance is expected at 301. Product 1 is the one
        // sold and product 2 the one its item names in ProdutoAuxiliar.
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
    // Takes the text that follows "select " and returns the first column of the first row. With no
    // row the result is an invalid QVariant, which toInt() reads as 0 and toString() as empty.
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        // Serves both a new sale and one already saved, whichever state the dataset was left in.
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // An empty result means the save was accepted; otherwise it is the text of the refusal. The
    // document's key goes to numero when the caller passes one.
    static QString Gravar(TEdicaoDocFinanceiro &e, int *numero = nullptr)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, numero, true);
        return mensagem;
    }
};

TEST_F(SimplesRemessa, AVendaComRemessaGeraUmaSoDepoisDeGravada)
{
    QStringList recusas;
    // Declared ahead of the runner and the sale because the callback holds references to both
    // variables.
    int remessas = 0;
    // the operator saves the remittance the sale shows
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *remessa = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        // Other windows are answered with 0 and not counted, so remessas counts document editors
        // alone.
        if (!remessa)
            return 0;
        ++remessas;
        // the sale is committed before its remittance is shown
        EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCREC where NUMINT = %1")
                            .arg(remessa->TabelaEdicao.fieldByName(QStringLiteral("VendaOrigem")).asInteger()))
                      .toInt(),
                  1);
        // Runs nested inside the sale's own save. A refusal is collected and checked afterwards,
        // since a fatal assertion cannot be used in a lambda that returns a value.
        const QString m = Gravar(*remessa);
        if (!m.isEmpty())
            recusas << m;
        return 1;
    });
    Venda venda(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(venda.NaoInicializado());
    venda.Interativo = false;
    Por(venda.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(venda.TabelaEdicao, "CLIENTE", 1);
    Por(venda.TabelaEdicao, "HISTORICO", QStringLiteral("Venda do kit"));
    Por(venda.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(venda.TabelaEdicao, "GerarRemessa", QStringLiteral("S"));
    venda.AlterarItemDoDocumento(true, [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        d.fieldByName(QStringLiteral("ProdutoAuxiliar")).setValue(2);
        d.fieldByName(QStringLiteral("QTDE")).setValue(3.0);
        // 3 x 0.335 is 1.005, exactly half a cent, so the total checked below also shows which way
        // it is rounded.
        d.fieldByName(QStringLiteral("VALOR")).setValue(0.335);
    });
    int numint = 0;
    ASSERT_EQ(Gravar(venda, &numint), QString());
    EXPECT_EQ(remessas, 1);
    EXPECT_TRUE(recusas.isEmpty()) << recusas.join(u'\n').toStdString();
    // Table and condition without the select list, so each check puts its own column in front.
    const QString daVenda = QStringLiteral("DOCREC where VendaOrigem = %1").arg(numint);
    EXPECT_EQ(Valor(QStringLiteral("count(*) from ") + daVenda).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("LOCAL from ") + daVenda).toString().trimmed(), QStringLiteral("301"));
    // The fragment is wrapped as a derived table to join the items. Expecting 2 shows that the
    // remittance carries the auxiliary product in place of product 1.
    EXPECT_EQ(Valor(QStringLiteral("i.NUMREF from DOCRECIT i inner join %1 d on d.NUMINT = i.NUMINT")
                        .arg(QStringLiteral("(select NUMINT from ") + daVenda + u')'))
                  .toInt(),
              2);
    // The half cent goes up to 1.01; a total of 1.005 or 1.00 would fall outside the tolerance.
    EXPECT_NEAR(Valor(QStringLiteral("TOTITENS from ") + daVenda).toDouble(), 1.01, 1e-9);
    // saved again, the sale keeps its one remittance
    Por(venda.TabelaEdicao, "HISTORICO", QStringLiteral("Venda do kit, alterada"));
    ASSERT_EQ(Gravar(venda), QString());
    // The count runs over both saves, so 1 means the second save opened no editor.
    EXPECT_EQ(remessas, 1);
    // a second remittance built for the same sale is refused by its own save
    std::unique_ptr<TEdicaoDocFinanceiro> segunda(sf::GerarSimplesRemessa(venda));
    // Building the document succeeds even though one exists; the refusal comes when it is saved,
    // and the count below shows that no row was left behind.
    EXPECT_EQ(Gravar(*segunda), QString::fromUtf8(sf::MensagemRemessaJaExiste));
    EXPECT_EQ(Valor(QStringLiteral("count(*) from ") + daVenda).toInt(), 1);
}

// Asked to print the new sale and declining, the operator is asked once, and not for its simple
// remittance nor for a later change.
TEST_F(SimplesRemessa, VendaPerguntaPelaImpressaoUmaVezEARemessaNada)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ImprimirVendaAposInclusao", "2 - Perguntar"));
    QStringList perguntas;
    // Every message is recorded and answered No, so an unexpected question would show up in the
    // list too.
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
    // The setting is "2 - Perguntar", and the editor holds just its leading character.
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
    // The remittance was saved within the sale's save, so a question of its own would already be
    // in this list as a second entry.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Imprimir nota fiscal ?")});
    // a change is no new document: nothing is offered
    perguntas.clear();
    Por(venda.TabelaEdicao, "HISTORICO", QStringLiteral("Venda alterada"));
    venda.GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_EQ(mensagem, QString());
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(u'\n').toStdString();
}

} // namespace simplesremessa_teste
