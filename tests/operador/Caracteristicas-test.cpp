// The administrator's customisation through the real menus: a product characteristic typed in
// its editor becomes a column of the item tables it is used in, the entity analysis lists what
// it could not do, and the general register is listed and printed as labels of one class.
#include "operador/Operador.h"

#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

using namespace operador;

// the characteristics are the administrators' to edit
class Caracteristicas : public SuiteDoAdministrador {
protected:
    // The declared type of a column, "" when the table lacks it; read on a connection of its own.
    QString Coluna(const QString &tabela, const QString &coluna) const
    {
        db::Connection c(QStringLiteral("Catalogo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        for (const db::ColumnInfo &i : c.catalog().columns(tabela))
            if (i.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return i.declaredType.toUpper();
        return {};
    }
    QStringList Indices(const QString &tabela) const
    {
        db::Connection c(QStringLiteral("Catalogo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        QStringList r;
        for (const db::IndexInfo &i : c.catalog().indexes(tabela))
            if (!i.primaryKey)
                r << i.name + u'(' + i.columns.join(u',') + u')' + (i.unique ? QStringLiteral(" único") : QString());
        r.sort();
        return r;
    }
    // Statements the administrator ran beforehand, on the company or on the general database.
    void Empresa(const QString &sql) const
    {
        db::Connection c(QStringLiteral("EmpresaAdm"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
    void Geral(const QString &sql) const
    {
        db::Connection c(QStringLiteral("GeralAdm"));
        c.setConnectionString(QString(Conexao(kAdmin, kSenha)).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                                       QStringLiteral("Initial Catalog=TabelasQVR")));
        c.open();
        c.execute(sql);
    }
    // The save dialog answered as the operator does: the whole path typed over the proposed
    // name, Enter; then, where the report asks, whether to go on without rows.
    void SalvarComo(const QString &caminho)
    {
        respostas.Quando(
            [caminho](QWidget *janela) {
                auto *dialogo = qobject_cast<QFileDialog *>(janela);
                ASSERT_NE(dialogo, nullptr) << janela->metaObject()->className() << " " << janela->windowTitle().toStdString();
                auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(nome && nome->isVisible()) << "o diálogo não é o do programa";
                ClicarEm(nome);
                DigitarSobre(caminho);
                Tecla(Qt::Key_Return);
                ASSERT_TRUE(Esperar([dialogo] { return !dialogo->isVisible(); }, 3000)) << "o diálogo não aceitou " << caminho.toStdString();
            },
            QStringLiteral("diálogo de salvar ") + caminho);
    }
    // The register's options window, the class box ticked and the class typed, its pages
    // exported to a PDF file; the file's text.
    QString ExportarCadastro(const QString &item, const QString &titulo, const QString &classe, const QString &arquivo)
    {
        QWidget *janela = Abrir(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pessoa"), item, QStringLiteral("Geral...")},
                                titulo);
        if (!janela)
            return {};
        QAbstractButton *filtra = Botao(janela, QStringLiteral("Mostrar apenas esta classe :"));
        if (!filtra) {
            ADD_FAILURE() << "sem \"Mostrar apenas esta classe :\"";
            return {};
        }
        auto *edtClasse = janela->findChild<QComboBox *>(QStringLiteral("edtClasse"));
        if (!edtClasse) {
            ADD_FAILURE() << "sem a caixa da classe";
            return {};
        }
        EXPECT_FALSE(edtClasse->isEnabled()) << "a classe só se escolhe com a caixa marcada";
        if (!filtra->isChecked())
            Clicar(janela, QStringLiteral("Mostrar apenas esta classe :"));
        EXPECT_TRUE(filtra->isChecked());
        EXPECT_TRUE(edtClasse->isEnabled());
        ClicarEm(edtClasse);
        DigitarSobre(classe);
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(edtClasse->currentText(), classe);

        Aba(janela, QStringLiteral("Exportação"));
        if (QAbstractButton *exportar = Botao(janela, QStringLiteral("Exportar relatório")); exportar && !exportar->isChecked())
            Clicar(janela, QStringLiteral("Exportar relatório"));
        Clicar(janela, QStringLiteral("PDF"));
        if (Botao(janela, QStringLiteral("...")) != nullptr) {
            SalvarComo(arquivo);
            Clicar(janela, QStringLiteral("..."));
            respostas.Concluir();
            Clicar(janela, QStringLiteral("Exportar..."));
        } else {
            SalvarComo(arquivo);
            Clicar(janela, QStringLiteral("Exportar..."));
        }
        respostas.Concluir();
        if (!Esperar([&] { return QFile::exists(arquivo); }, 10000)) {
            ADD_FAILURE() << "não gerou " << arquivo.toStdString() << ": " << respostas.TextosMostrados().join(u'\n').toStdString();
            return {};
        }
        return TextoDoPdf(arquivo);
    }
};

// "Tabela" > "Características" > "Edição...": a characteristic typed in, used by the purchases
// and shown in the sales, is saved with its column in both item tables and in no other; its
// "Consulta..." then lists it.
TEST_F(Caracteristicas, CaracteristicaDigitadaGanhaColunaNasTabelasDeItens)
{
    // The characteristics are a table of the stock's and the purchases' menus.
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Características"), QStringLiteral("Edição...")},
                                  QStringLiteral("Características: Edição"));
    ASSERT_NE(janela, nullptr);
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    // A name that is no identifier is refused, and nothing is written.
    Preencher(janela, QStringLiteral("Nome"), QStringLiteral("1Cor"));
    Preencher(janela, QStringLiteral("Tipo"), QStringLiteral("C"));
    Preencher(janela, QStringLiteral("Tamanho"), QStringLiteral("10"));
    Aba(janela, QStringLiteral("Agregar em"));
    Preencher(janela, QStringLiteral("Compra"), QStringLiteral("Editar"));
    Preencher(janela, QStringLiteral("Venda"), QStringLiteral("Exibir"));
    Tecla(Qt::Key_Tab);
    respostas.Mensagem(QStringLiteral("'1Cor' não é um identificador válido para ser usado como nome"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Características")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("docpagit"), QStringLiteral("1Cor")), QString());

    Preencher(janela, QStringLiteral("Nome"), QStringLiteral("Friso"));
    Preencher(janela, QStringLiteral("Título"), QStringLiteral("Friso da peça"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Características where Nome = 'Friso' and Tipo = 'C' and Tamanho = 10 "
                                   "and Compra = 'Editar' and Venda = 'Exibir' and [Pedido de compra] = 'Não usar' "
                                   "and idTabela is null"))
                  .toInt(),
              1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(Coluna(QStringLiteral("docpagit"), QStringLiteral("Friso")).endsWith(QStringLiteral("VARCHAR(10)")));
    EXPECT_TRUE(Coluna(QStringLiteral("docrecit"), QStringLiteral("Friso")).endsWith(QStringLiteral("VARCHAR(10)")));
    EXPECT_EQ(Coluna(QStringLiteral("pedidoit"), QStringLiteral("Friso")), QString()) << "a kind left without a mode";

    // The browse of the menu lists the characteristic saved.
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Características"), QStringLiteral("Consulta...")});
    respostas.Concluir(300);
    QMdiSubWindow *consulta = JanelaDaArea(*principal);
    ASSERT_NE(consulta, nullptr);
    QAbstractItemView *grade = Grade(consulta->widget());
    ASSERT_NE(grade, nullptr) << consulta->widget()->windowTitle().toStdString();
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Nome")), QStringLiteral("Friso"));
}

// "Customização" > "Ferramentas" > "Analisar entidades" over two entities declared before:
// their tables, columns and indexes made, and the SQL routine the database cannot take listed.
TEST_F(Caracteristicas, AnaliseDasEntidadesListaOQueNaoFez)
{
    Empresa(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE, INDICES) values (1, 'Frente', 'idFrente', "
                           "'Codigo' + char(13) + char(10) + 'Numero,Serie (único)')"));
    Empresa(QStringLiteral("insert into TabAgr (NUMERO, NOME, CHAVE, ITEM_DE, ITEM_CHAVE) values (2, 'EtapaExemplo', 'idEtapa', 'Frente', 'fkFrente')"));
    for (const char *campo : {"'Frente', 'Codigo', 'C', 10, 0", "'Frente', 'Numero', 'N', 10, 0", "'Frente', 'Serie', 'C', 3, 0",
                              "'EtapaExemplo', 'Descricao', 'C', 40, 0"})
        Empresa(QStringLiteral("insert into CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) values (%1)").arg(QString::fromUtf8(campo)));
    Empresa(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Tabela, Status, Fonte) values ('ValidarFrente', 'SQL', "
                           "'Validação', 'Frente', 'Ativo', 'create procedure ValidarFrente as select 1')"));

    // The progress window stays up, modal, with its findings until the operator's OK.
    respostas.Quando([](QWidget *) {}, QStringLiteral("Análise das entidades"));
    Menu(*principal, QStringLiteral("Banco de Dados"),
         {QStringLiteral("Customização"), QStringLiteral("Ferramentas"), QStringLiteral("Analisar entidades")});
    respostas.Concluir();
    TEvolucaoComLista *evolucao = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucaoComLista *>(w); e && e->isVisible())
                evolucao = e;
        return evolucao != nullptr;
    }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(evolucao->windowTitle(), QStringLiteral("Análise das entidades"));
    EXPECT_EQ(evolucao->lblFase->text(), QStringLiteral("Análise concluída com ocorrências(s), 1 tabela(s) devem ser verificadas"));
    QTreeWidget *lista = evolucao->lstOcorrencias;
    ASSERT_TRUE(lista && lista->isVisible());
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_TRUE(lista->topLevelItem(0)->text(0).startsWith(QStringLiteral("Frente: rotina 'ValidarFrente' (Validação): ")))
        << lista->topLevelItem(0)->text(0).toStdString();
    QPointer<TEvolucaoComLista> aberta(evolucao);
    Clicar(evolucao, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));

    EXPECT_TRUE(Coluna(QStringLiteral("Frente"), QStringLiteral("Serie")).endsWith(QStringLiteral("VARCHAR(3)")));
    EXPECT_FALSE(Coluna(QStringLiteral("EtapaExemplo"), QStringLiteral("fkFrente")).isEmpty()) << "the master's key";
    EXPECT_EQ(Indices(QStringLiteral("Frente")), (QStringList{QStringLiteral("FrenteIdx1(idFrente)"), QStringLiteral("FrenteIdx2(Codigo)"),
                                                            QStringLiteral("FrenteIdx3(Numero,Serie) único")}));
}

// "Cadastro" > "Pessoa": the general register's listing and its labels, each of one class,
// exported to PDF: only that class's people, and the listing names the class below its options.
TEST_F(Caracteristicas, CadastroGeralDeUmaClasseEmListaEEmEtiquetas)
{
    Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, IDENT, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP) values "
                         "(10, 'Alfa Comércio', 'ALFA', 'Rua A', '10', 'Centro', 'Belo Horizonte', 'MG', '30110000'), "
                         "(11, 'Beta Ltda', 'BETA', 'Rua B', '20', 'Savassi', 'Belo Horizonte', 'MG', '30140000'), "
                         "(20, 'Gama Indústria', 'GAMA', 'Av. G', '30', 'Industrial', 'Betim', 'MG', '32600000')"));
    Geral(QStringLiteral("insert into Classe (Nome) values ('Cliente'), ('Fornecedor')"));
    Geral(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (10, 'Cliente'), (11, 'Cliente'), (20, 'Fornecedor')"));
    const QString pasta = tmp.caminho(QStringLiteral("cadastro"));
    ASSERT_TRUE(QDir().mkpath(pasta));

    const QString lista = ExportarCadastro(QStringLiteral("Listagem"), QStringLiteral("Relatório - Cadastro geral"),
                                           QStringLiteral("Cliente"), QDir(pasta).filePath(QStringLiteral("Clientes.pdf")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Alfa Comércio"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Beta Ltda"))) << lista.toStdString();
    EXPECT_FALSE(lista.contains(QStringLiteral("Gama Indústria"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Mostrar apenas Cliente"))) << lista.toStdString();

    const QString etiquetas = ExportarCadastro(QStringLiteral("Etiquetas"), QStringLiteral("Etiqueta - Cadastro geral"),
                                               QStringLiteral("Fornecedor"), QDir(pasta).filePath(QStringLiteral("Fornecedores.pdf")));
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Gama Indústria"))) << etiquetas.toStdString();
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Betim"))) << etiquetas.toStdString();
    EXPECT_FALSE(etiquetas.contains(QStringLiteral("Alfa Comércio"))) << etiquetas.toStdString();
    EXPECT_FALSE(etiquetas.contains(QStringLiteral("Mostrar apenas"))) << "labels carry no options line";
}
