// The characteristics editor: a characteristic saved with its column in every item table it is
// used in, all in the save's transaction; its name and expressions checked first; the table
// opening that ends with a result only once the column is there.
#include "Repositorio/custom/EdicaoCaracteristicas.h"
#include "support/ModuloConectado.h"

#include "Repositorio/custom/PedeNovaColuna.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QPushButton>

namespace {

// Drives the editor without showing it and then looks at the company database behind its back:
// through the catalog for columns and through a plain count for rows of Características. A test
// therefore judges a save by what reached the database, not by what the window still holds.
class EdicaoCaracteristicas : public ModuloConectado {
protected:
    // Compares names without regard to case, so a column created as 'FRISO' would count as
    // 'Friso'.
    static bool TemColuna(const QString &tabela, const QString &coluna)
    {
        for (const db::ColumnInfo &c : ModuloDados->Empresa.catalog().columns(tabela))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Gives the first field of the first row, which suits "select count(*)": that query returns
    // one row even when nothing matches.
    static int Linhas(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.field(0).asInteger();
    }
    // A new characteristic typed into the editor and saved; the save's message.
    static QString Gravar(TEdicaoCaracteristicas &janela, const QMap<QString, QVariant> &valores)
    {
        // A refused save can leave its record in edit. It is dropped here, so a second call on the
        // same window does not start from the values of the first.
        if (janela.TabelaEdicao.isEditing())
            janela.TabelaEdicao.cancel();
        janela.AbrirNovoregistro();
        // QMap walks its keys in sorted order, not in the order the test wrote them: "Compra" is
        // set before "Nome", and "Tamanho" before "Tipo". Fields not in the map keep what the new
        // record gave them.
        for (auto i = valores.begin(); i != valores.end(); ++i)
            janela.TabelaEdicao.fieldByName(i.key()).setValue(i.value());
        QString mensagem;
        // The return value is left aside; the tests read success from an empty mensagem and
        // failure from a filled one.
        janela.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
};

TEST_F(EdicaoCaracteristicas, ProdutoGanhaAColunaEmCadaTabelaDeItensOuEmNenhuma)
{
    TEdicaoCaracteristicas janela;
    // Three kinds get a mode and "Pedido de venda" gets none. "Exibir" needs the column as much as
    // "Editar" does, so docpagit is expected to have it too.
    EXPECT_EQ(Gravar(janela, {{"Nome", "Friso"}, {"Tipo", "C"}, {"Tamanho", 10}, {"Decimais", 0},
                              {"Pedido de compra", "Editar"}, {"Compra", "Exibir"}, {"Venda", "Editar"}}),
              QString());
    EXPECT_TRUE(TemColuna(QStringLiteral("pedidoit"), QStringLiteral("Friso")));
    EXPECT_TRUE(TemColuna(QStringLiteral("docpagit"), QStringLiteral("Friso")));
    EXPECT_TRUE(TemColuna(QStringLiteral("docrecit"), QStringLiteral("Friso")));
    EXPECT_FALSE(TemColuna(QStringLiteral("pedvendait"), QStringLiteral("Friso")));
    // A characteristic of the product itself has a null idTabela; one made for another table
    // carries that table's name there, as the table opening test below shows.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características] where Nome = 'Friso' and idTabela is null "
                                    "and [Pedido de venda] = 'Não usar'")),
              1) << "a kind left without a mode is not used";

    // The expression fits the purchase orders' items and not the purchase documents': nothing stays.
    const QString erro = Gravar(janela, {{"Nome", "Lote"}, {"Tipo", "C"}, {"Tamanho", 8}, {"Decimais", 0},
                                         {"Validação", "ItemNUMPED > 0"}, {"Pedido de compra", "Editar"}, {"Compra", "Editar"}});
    // Only the presence of a message is checked here, not its wording, since it comes from an
    // expression that one of the tables cannot resolve.
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(TemColuna(QStringLiteral("pedidoit"), QStringLiteral("Lote"))) << "undone with the row";
    EXPECT_FALSE(TemColuna(QStringLiteral("docpagit"), QStringLiteral("Lote")));
    // The count covers the third thing to undo: besides the two columns, the row of the
    // characteristic itself must be gone.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características] where Nome = 'Lote'")), 0);
}

TEST_F(EdicaoCaracteristicas, NomeETiposDasExpressoesConferidos)
{
    // A null padrao or validacao leaves that field out of the record, which is not the same as
    // saving an expression of empty text.
    struct Caso {
        const char *nome, *tipo, *padrao, *validacao;
        const char *erro;   // null: saved
    } casos[] = {
        {"1Cor", "C", nullptr, nullptr, "'1Cor' não é um identificador válido para ser usado como nome"},
        {"Cor Viva", "C", nullptr, nullptr, "'Cor Viva' não é um identificador válido para ser usado como nome"},
        {"Entrega", "D", "EncodeDate(2024, 5, 6)", nullptr, nullptr},
        {"Medida", "N", "'dez'", nullptr, "Expressão para valor inicial não está com o tipo compatível"},
        {"Pecas", "I", "3", nullptr, nullptr},
        {"Acabamento", "M", "'liso'", nullptr, nullptr},
        {"Largura", "N", "2.5", "1", "Expressão para validação tem de retornar um valor booleano"},
    };
    // Each refused case breaks one rule and keeps the rest valid. 'Largura' has the numeric
    // initial value 2.5, which fits type N, so the message must be about its validation, where 1
    // is a number and not a boolean. 'Medida' fails earlier, as 'dez' in quotes is text for a
    // numeric column.
    for (const Caso &c : casos) {
        TEdicaoCaracteristicas janela;
        // Tamanho 10 and Decimais 2 go along with all the types, dates and memos included. Compra
        // is the one kind in use, so docpagit is the one table to look at.
        QMap<QString, QVariant> valores{{"Nome", QString::fromUtf8(c.nome)}, {"Tipo", QString::fromUtf8(c.tipo)},
                                        {"Tamanho", 10}, {"Decimais", 2}, {"Compra", "Editar"}};
        if (c.padrao)
            valores.insert(QStringLiteral("Padrão"), QString::fromUtf8(c.padrao));
        if (c.validacao)
            valores.insert(QStringLiteral("Validação"), QString::fromUtf8(c.validacao));
        const QString mensagem = Gravar(janela, valores);
        if (c.erro) {
            // Only the start of the message is compared, so the editor may add detail after it.
            EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(c.erro))) << c.nome << ": " << mensagem.toStdString();
            EXPECT_FALSE(TemColuna(QStringLiteral("docpagit"), QString::fromUtf8(c.nome)));
        } else {
            EXPECT_EQ(mensagem, QString()) << c.nome;
            EXPECT_TRUE(TemColuna(QStringLiteral("docpagit"), QString::fromUtf8(c.nome))) << c.nome;
        }
    }
}

TEST_F(EdicaoCaracteristicas, TipoDeDocumentoSemTabelaDeItensNaoSeUsa)
{
    // a company database without the budget items
    ModuloDados->EmpresaAdm.execute(QString::fromUtf8("drop table \"Orçamentoit\""));
    // Built after the drop, because the state of the combos is read straight from a new window,
    // before any record is opened.
    TEdicaoCaracteristicas janela;
    // TiposDeDocumento and ModosDosDocumentos are paired by index: the combo at i belongs to the
    // kind at i, so both must keep the same order.
    for (size_t i = 0; i < TEdicaoCaracteristicas::TiposDeDocumento().size(); ++i) {
        const auto &t = TEdicaoCaracteristicas::TiposDeDocumento()[i];
        const bool existe = ModuloDados->Empresa.catalog().findTable(QString::fromUtf8(t.tabela)).has_value();
        EXPECT_EQ(janela.ModosDosDocumentos[i]->isEnabled(), existe) << t.tabela;
        // A combo that is switched off must have a tooltip, and one that works must have none.
        EXPECT_EQ(janela.ModosDosDocumentos[i]->toolTip().isEmpty(), existe) << t.tabela;
    }
    // Proves that the drop took effect and that the lower case name finds the table's absence.
    // Without it the loop above would also pass with all the tables in place.
    ASSERT_FALSE(ModuloDados->Empresa.catalog().findTable(QStringLiteral("orçamentoit")).has_value());
    // Setting the field goes round the disabled combo, so the save has to check the table by
    // itself. Compra is valid on its own and must still leave nothing in docpagit.
    const QString erro = Gravar(janela, {{"Nome", "Friso"}, {"Tipo", "C"}, {"Tamanho", 3}, {"Compra", "Editar"}, {"Orçamento", "Editar"}});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A tabela de itens 'orçamentoit'"))) << erro.toStdString();
    EXPECT_FALSE(TemColuna(QStringLiteral("docpagit"), QStringLiteral("Friso")));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características]")), 0);
}

TEST_F(EdicaoCaracteristicas, AberturaDeTabelaTerminaComResultadoSoSeGravou)
{
    ModuloDados->Empresa.execute(QStringLiteral("create table ProdutoExtra (Codigo integer primary key, Nome varchar(20) null)"));
    // The first OK meets an initial value of the wrong type and stays; the operator fixes it.
    int tentativas = 0;
    // Takes the place of the modal loop: it receives the window, acts as the operator and returns
    // the result the caller will see.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *janela = qobject_cast<TEdicaoCaracteristicas *>(w);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Novo campo para [Produto]"));
        // isHidden tells a button hidden on purpose from one that is merely in a window not shown,
        // for which isVisible would be false as well.
        EXPECT_TRUE(janela->btnAplicar->isHidden());
        janela->TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Acabamento"));
        janela->TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("C"));
        janela->TabelaEdicao.fieldByName(QStringLiteral("Tamanho")).setValue(15);
        // Without quotes 12 is a number, while the column is of type C; the later 'fosco' is text
        // and fits.
        janela->TabelaEdicao.fieldByName(QStringLiteral("Padrão")).setValue(QStringLiteral("12"));
        ++tentativas;
        janela->btnOK->click();
        EXPECT_EQ(ui::modalResult(janela), int(ui::ModalResult::None))
            << "a failed save keeps the window: " << presenter.texts().join(u'\n').toStdString();
        janela->TabelaEdicao.fieldByName(QStringLiteral("Padrão")).setValue(QStringLiteral("'fosco'"));
        ++tentativas;
        janela->btnOK->click();
        return ui::modalResult(janela);
    });
    TPedeNovaColuna dialogo;
    // The first name is the one shown in the title and stored in idTabela; the second is the table
    // that receives the column.
    dialogo.UsarTabelaDeCaracteristicas(QStringLiteral("Produto"), QStringLiteral("ProdutoExtra"));
    db::Dataset extra(QStringLiteral("qryExtra"));
    extra.setConnection(&ModuloDados->Empresa);
    extra.setSql(QStringLiteral("select * from ProdutoExtra"));
    EXPECT_TRUE(dialogo.AcrescentarColuna(extra)) << presenter.texts().join(u'\n').toStdString();
    // Two clicks in a single opening. Had the dialog opened the window again after the failure,
    // the count would be higher.
    EXPECT_EQ(tentativas, 2);
    EXPECT_TRUE(TemColuna(QStringLiteral("ProdutoExtra"), QStringLiteral("Acabamento")));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from [Características] where Nome = 'Acabamento' and "
                                    "idTabela = 'Produto' and Modo is null and Compra = 'Não usar'")),
              1);

    // Cancelled, nothing is reported as added.
    ui::ScopedModalRunner cancelar([](QWidget *w) {
        qobject_cast<TEdicaoCaracteristicas *>(w)->btnCancelar->click();
        return ui::modalResult(w);
    });
    // The later runner answers this opening, so the result must follow the cancelled window and
    // not the column added before.
    EXPECT_FALSE(dialogo.AcrescentarColuna(extra));

    // Two rows of one column stop the opening.
    ModuloDados->Empresa.execute(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo) "
                                                "values (90, 'Produto', 'Acabamento', 'C')"));
    QString erro;
    // If nothing is thrown, erro stays empty and the comparison below fails, so a silent opening
    // does not pass.
    try {
        dialogo.AlterarColuna(extra, QStringLiteral("Acabamento"));
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(erro, QStringLiteral("Campo 'Acabamento' identificador 'Produto' encontrado mais de uma vez na tabela de "
                                   "características"));
}

}
