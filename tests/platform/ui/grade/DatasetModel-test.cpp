// The grid model over a dataset: columns, texts and the current row follow the dataset through
// its life, checked by Qt's model tester on a real SQLite database.
#include "platform/db/DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QAbstractItemModelTester>
#include <functional>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

class Grade : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral(
            "CREATE TABLE Cliente(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(40) NOT NULL, Limite MONEY, Obs VARCHAR(20));"
            "INSERT INTO Cliente VALUES (1, 'Ana', 1500.5, 'a'), (2, 'Bráulio', 320, NULL), (3, 'D''Ávila', 80.25, NULL);"));
        ds.setName(QStringLiteral("qryCliente"));
        ds.setConnection(empresa.get());
        ds.setSql(QStringLiteral("select Codigo, Nome, Limite, Obs from Cliente order by Codigo"));
        // The data module's part, in small: labels, a hidden field and a display format after opening.
        ds.afterOpen.set([](db::Dataset &d) {
            d.fieldByName(QStringLiteral("Nome")).setDisplayLabel(QStringLiteral("Razão social"));
            d.fieldByName(QStringLiteral("Obs")).setVisible(false);
            d.fieldByName(QStringLiteral("Limite")).setDisplayFormat(QStringLiteral(",#0.00"));
        });
    }

    QStringList linha(const ui::DatasetModel &m, int row) const
    {
        QStringList out;
        for (int c = 0; c < m.columnCount(); ++c)
            out << m.index(row, c).data().toString();
        return out;
    }
    QStringList titulos(const ui::DatasetModel &m) const
    {
        QStringList out;
        for (int c = 0; c < m.columnCount(); ++c)
            out << m.headerData(c, Qt::Horizontal).toString();
        return out;
    }

    std::unique_ptr<db::Connection> empresa;
    db::Dataset ds;
};

TEST_F(Grade, ColunasVisiveisComTitulosETextosDeExibicao)
{
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataset(&ds);
    EXPECT_EQ(m.rowCount(), 0);
    ds.open();
    EXPECT_EQ(titulos(m), (QStringList{"Codigo", "Razão social", "Limite"}));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(linha(m, 0), (QStringList{"1", "Ana", "1.500,50"}));
    EXPECT_EQ(linha(m, 2), (QStringList{"3", "D'Ávila", "80,25"}));
    EXPECT_EQ(m.index(0, 2).data(ui::DatasetModel::FieldValueRole).toDouble(), 1500.5);
    EXPECT_EQ(m.currentRow(), 0);

    // An explicit column list, and back to the dataset's visible fields.
    m.setColumns({{QStringLiteral("Nome"), 30, QStringLiteral("Cliente")}, {QStringLiteral("Obs"), 0, {}}});
    EXPECT_EQ(titulos(m), (QStringList{"Cliente", "Obs"}));
    EXPECT_EQ(linha(m, 0), (QStringList{"Ana", "a"}));
    m.setColumns({});
    EXPECT_EQ(m.columnCount(), 3);
}

// Grouped by a field, the rows ordered by it show its value on the first row of each group only
// and tell where each group starts; a row being edited, or no group field, shows every value.
TEST_F(Grade, AgrupadaPeloCampoMostraOValorNaPrimeiraLinhaDoGrupo)
{
    empresa->executeNative(QStringLiteral("UPDATE Cliente SET Obs = 'x' WHERE Codigo IN (1, 2); UPDATE Cliente SET Obs = 'y' WHERE Codigo = 3;"));
    ds.setSql(QStringLiteral("select Codigo, Nome, Obs from Cliente order by Obs, Codigo"));
    ds.afterOpen.clear();
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataset(&ds);
    ds.open();
    m.setGroupField(QStringLiteral("obs"));
    const auto obs = [&m](int row) { return m.index(row, 2).data().toString(); };
    const auto inicio = [&m](int row) { return m.index(row, 0).data(ui::DatasetModel::GroupStartRole).toBool(); };
    EXPECT_EQ((QStringList{obs(0), obs(1), obs(2)}), (QStringList{"x", "", "y"}));
    EXPECT_EQ((std::vector<bool>{inicio(0), inicio(1), inicio(2)}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(m.index(1, 2).data(ui::DatasetModel::FieldValueRole).toString(), QStringLiteral("x")) << "the value itself stays";
    EXPECT_EQ(m.index(1, 1).data().toString(), QString::fromUtf8("Bráulio"));
    ds.next();
    ds.edit();
    EXPECT_EQ(obs(1), QStringLiteral("x"));
    ds.cancel();
    m.setGroupField({});
    EXPECT_EQ(obs(1), QStringLiteral("x"));
    EXPECT_FALSE(inicio(0));
}

TEST_F(Grade, AcompanhaRolagemEdicaoInclusaoExclusaoEReaberturaSemSerVisto)
{
    ds.open();
    int rolagens = 0;
    ds.afterScroll.set([&](db::Dataset &) { ++rolagens; });
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy atual(&m, &ui::DatasetModel::currentRowChanged);
    m.setDataset(&ds);
    ASSERT_EQ(m.rowCount(), 3);
    // Reading the rows moved nothing anyone could see.
    EXPECT_EQ(rolagens, 0);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_TRUE(ds.bof());

    ds.last();
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_EQ(rolagens, 1);
    EXPECT_TRUE(ds.eof());
    ds.prior();
    EXPECT_EQ(m.currentRow(), 1);
    EXPECT_GE(atual.count(), 2);

    m.setCurrentRow(0);
    EXPECT_EQ(ds.recNo(), 1);

    // A cell edited shows at once; the post keeps it and the cursor.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Bráulio O'Hara"));
    EXPECT_EQ(m.index(1, 1).data().toString(), QStringLiteral("Bráulio O'Hara"));
    ds.post();
    EXPECT_EQ(m.index(1, 1).data().toString(), QStringLiteral("Bráulio O'Hara"));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.bof());
    EXPECT_FALSE(ds.eof());

    // Inserting shows a new row until it is cancelled or posted.
    ds.append();
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.currentRow(), 3);
    ds.fieldByName(QStringLiteral("Codigo")).setValue(4);
    ds.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Érica"));
    EXPECT_EQ(m.index(3, 1).data().toString(), QStringLiteral("Érica"));
    ds.cancel();
    EXPECT_EQ(m.rowCount(), 3);
    ds.append();
    ds.fieldByName(QStringLiteral("Codigo")).setValue(4);
    ds.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Érica"));
    ds.post();
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(linha(m, 3).at(1), QStringLiteral("Érica"));

    ds.first();
    ds.remove();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(linha(m, 0).at(1), QStringLiteral("Bráulio O'Hara"));

    // Reopened over another statement: other fields, other rows.
    ds.close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    ds.afterOpen.clear();
    ds.setSql(QStringLiteral("select Nome from Cliente where Codigo > 2 order by Nome"));
    ds.open();
    EXPECT_EQ(titulos(m), QStringList{"Nome"});
    EXPECT_EQ(m.rowCount(), 2);
    ds.refresh();
    EXPECT_EQ(m.rowCount(), 2);
}

// A name looked up by the code of the row is told to the view with the code, so the cell
// beside a typed code shows the name at once, not after something else repaints it.
TEST_F(Grade, ColunaProcuradaSegueOCodigoDigitado)
{
    ds.open();
    db::Dataset linhas(QStringLiteral("qryLinhas"));
    linhas.setLocal(true);
    linhas.addField(QStringLiteral("Cliente"), db::FieldType::Integer);
    db::Field &nome = linhas.addField(QStringLiteral("NomeCliente"), db::FieldType::String, 40);
    nome.setKind(db::FieldKind::Lookup);
    nome.keyFields = QStringLiteral("Cliente");
    nome.lookupDataset = &ds;
    nome.lookupKeyFields = QStringLiteral("Codigo");
    nome.lookupResultField = QStringLiteral("Nome");
    linhas.open();
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataset(&linhas);
    linhas.append();
    QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
    linhas.fieldByName(QStringLiteral("Cliente")).setValue(2);
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("Bráulio"));
    const bool contaONome = std::any_of(mudou.begin(), mudou.end(), [](const QList<QVariant> &s) {
        return s.at(0).toModelIndex().column() <= 1 && s.at(1).toModelIndex().column() >= 1;
    });
    EXPECT_TRUE(contaONome) << "the name's cell was not told";
}

TEST_F(Grade, ComControlesDesligadosSoAlcancaAoReligar)
{
    ds.open();
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataset(&ds);
    ds.disableControls();
    ds.last();
    EXPECT_EQ(m.currentRow(), 0);
    // Closing while held off leaves no column pointing at fields that are gone.
    ds.close();
    EXPECT_EQ(m.columnCount(), 0);
    ds.open();
    EXPECT_EQ(m.rowCount(), 0);
    ds.last();
    ds.enableControls();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_TRUE(ds.eof());
}

// Rows applied while the controls are off (a save): the grid reads again only the rows the
// write changed and is not reset, and shows what the database filled in (an identity, a
// default); a trigger's or another connection's change read back in place shows too.
TEST_F(Grade, LinhasGravadasComControlesDesligadosMostramOQueOBancoGuardou)
{
    struct Caso {
        const char *nome;
        bool gatilho, outraConexao, lidasDeNovo;
    };
    const Caso casos[] = {{"identidade e padrão", false, false, false},
                          {"gatilho", true, false, false},
                          {"outra conexão", false, true, false},
                          {"outra conexão, lidas de novo", false, true, true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        empresa->executeNative(QStringLiteral("DROP TABLE IF EXISTS Linha;"
                                              "CREATE TABLE Linha(Id INTEGER PRIMARY KEY AUTOINCREMENT, Pedido INT, Nome VARCHAR(20),"
                                              " Situacao VARCHAR(10) DEFAULT 'aberta');"));
        if (caso.gatilho)
            empresa->executeNative(QStringLiteral("CREATE TRIGGER LinhaSituacao AFTER INSERT ON Linha BEGIN "
                                                  "UPDATE Linha SET Situacao = 'gatilho' WHERE Id = NEW.Id AND NEW.Nome = 'b'; END;"));
        db::Dataset linhas(QStringLiteral("qryLinha"));
        linhas.setConnection(empresa.get());
        linhas.setSql(QStringLiteral("select Id, Pedido, Nome, Situacao from Linha order by Id"));
        linhas.setLockType(db::LockType::BatchOptimistic);
        linhas.open();
        ui::DatasetModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m.setDataset(&linhas);
        for (const char *nome : {"a", "b", "c"}) {
            linhas.append();
            linhas.fieldByName(QStringLiteral("Nome")).setValue(QString::fromLatin1(nome));
            linhas.post();
        }
        ASSERT_EQ(m.rowCount(), 3);
        EXPECT_EQ(linha(m, 0), (QStringList{QString(), QString(), QStringLiteral("a"), QString()}));
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        QSignalSpy mudadas(&m, &QAbstractItemModel::dataChanged);
        linhas.disableControls();
        // the master's key set on every row, as a save does
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            linhas.edit();
            linhas.fieldByName(QStringLiteral("Pedido")).setValue(7);
            linhas.post();
        }
        linhas.applyUpdates();
        if (caso.outraConexao) {
            auto outra = connect(QStringLiteral("Empresa"), QStringLiteral("Outra"));
            outra->executeNative(QStringLiteral("UPDATE Linha SET Nome = 'mudou' WHERE Nome = 'c';"));
        }
        if (caso.lidasDeNovo)
            linhas.refresh();
        else if (caso.gatilho || caso.outraConexao)
            linhas.refreshInPlace();
        // the opening told again over the rows kept, as the editor does after a save
        linhas.afterOpen(linhas);
        linhas.first();
        linhas.enableControls();
        ASSERT_EQ(m.rowCount(), 3);
        const QString b = caso.gatilho ? QStringLiteral("gatilho") : QStringLiteral("aberta");
        const QString c = caso.outraConexao ? QStringLiteral("mudou") : QStringLiteral("c");
        EXPECT_EQ(linha(m, 0), (QStringList{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("a"), QStringLiteral("aberta")}));
        EXPECT_EQ(linha(m, 1), (QStringList{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("b"), b}));
        EXPECT_EQ(linha(m, 2), (QStringList{QStringLiteral("3"), QStringLiteral("7"), c, QStringLiteral("aberta")}));
        EXPECT_EQ(m.currentRow(), 0);
        if (!caso.gatilho && !caso.outraConexao) {
            EXPECT_EQ(resets.count(), 0);
            EXPECT_EQ(mudadas.count(), 3);
        }
    }
}

// Rows written while the controls are off compare only the columns that may have changed: each
// case changes some rows and columns besides the master's key (not shown), and the grid must
// show what a grid read anew shows, a calculated or looked-up column following what it reads.
TEST_F(Grade, ColunasMudadasComControlesDesligadosAparecemComoUmaGradeLidaDeNovo)
{
    struct Caso {
        const char *nome;
        std::function<void(db::Dataset &)> antes, durante;
    };
    auto mudar = [](int linha, const char *campo, QVariant valor) {
        return [=](db::Dataset &d) {
            d.setRecNo(linha + 1);
            d.edit();
            d.fieldByName(QString::fromLatin1(campo)).setValue(valor);
            d.post();
        };
    };
    const Caso casos[] = {
        {"só a chave", {}, {}},
        {"um texto", {}, mudar(1, "Nome", QStringLiteral("bê"))},
        {"a quantidade de um cálculo", {}, mudar(2, "Qtd", 5)},
        {"a chave de uma procura", {}, mudar(0, "Cliente", 3)},
        {"o nome procurado, noutro conjunto",
         {},
         [this](db::Dataset &) {
             ds.first();
             ds.edit();
             ds.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ana Maria"));
             ds.post();
         }},
        {"uma edição começada antes",
         [](db::Dataset &d) {
             d.setRecNo(3);
             d.edit();
             d.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("cê"));
         },
         [](db::Dataset &d) { d.post(); }},
        {"uma linha nova, gravada: a identidade e o padrão",
         [](db::Dataset &d) {
             d.append();
             d.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("d"));
             d.post();
         },
         {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ds.close();
        empresa->executeNative(QStringLiteral(
            "UPDATE Cliente SET Nome = 'Ana' WHERE Codigo = 1;"
            "DROP TABLE IF EXISTS Linha;"
            "CREATE TABLE Linha(Id INTEGER PRIMARY KEY AUTOINCREMENT, Pedido INT, Nome VARCHAR(20), Qtd INT, Preco FLOAT,"
            " Cliente INT, Situacao VARCHAR(10) DEFAULT 'aberta');"
            "INSERT INTO Linha VALUES (1, 0, 'a', 1, 2.5, 1, 'x'), (2, 0, 'b', 2, 3, 2, 'x'), (3, 0, 'c', 3, 4, 1, 'x');"));
        ds.open();
        db::Dataset linhas(QStringLiteral("qryLinha"));
        linhas.setConnection(empresa.get());
        linhas.setSql(QStringLiteral("select Id, Pedido, Nome, Qtd, Preco, Cliente, Situacao from Linha order by Id"));
        linhas.setLockType(db::LockType::BatchOptimistic);
        for (const char *campo : {"Id", "Pedido", "Qtd", "Cliente"})
            linhas.addField(QString::fromLatin1(campo), db::FieldType::Integer);
        linhas.addField(QStringLiteral("Nome"), db::FieldType::String, 20);
        linhas.addField(QStringLiteral("Situacao"), db::FieldType::String, 10);
        linhas.addField(QStringLiteral("Preco"), db::FieldType::Float);
        linhas.addField(QStringLiteral("Total"), db::FieldType::Float).setKind(db::FieldKind::Calculated);
        db::Field &cliente = linhas.addField(QStringLiteral("NomeCliente"), db::FieldType::String, 40);
        cliente.setKind(db::FieldKind::Lookup);
        cliente.keyFields = QStringLiteral("Cliente");
        cliente.lookupDataset = &ds;
        cliente.lookupKeyFields = QStringLiteral("Codigo");
        cliente.lookupResultField = QStringLiteral("Nome");
        linhas.onCalcFields.set([](db::Dataset &d) {
            d.fieldByName(QStringLiteral("Total"))
                .setValue(d.fieldByName(QStringLiteral("Qtd")).asFloat() * d.fieldByName(QStringLiteral("Preco")).asFloat());
        });
        linhas.open();
        // the quantity and the customer show only through what is worked out or looked up
        for (const char *campo : {"Pedido", "Qtd", "Cliente"})
            linhas.fieldByName(QString::fromLatin1(campo)).setVisible(false);
        ui::DatasetModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m.setDataset(&linhas);
        if (caso.antes)
            caso.antes(linhas);
        linhas.disableControls();
        if (caso.durante)
            caso.durante(linhas);
        // the master's key set on every row, as a save does
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            linhas.edit();
            linhas.fieldByName(QStringLiteral("Pedido")).setValue(7);
            linhas.post();
        }
        linhas.applyUpdates();
        linhas.first();
        linhas.enableControls();
        ui::DatasetModel lida;
        lida.setDataset(&linhas);
        ASSERT_EQ(m.rowCount(), lida.rowCount());
        for (int r = 0; r < m.rowCount(); ++r)
            EXPECT_EQ(linha(m, r), linha(lida, r)) << "row " << r;
    }
}

TEST_F(Grade, FonteDeDadosQueTrocaOuPerdeOConjunto)
{
    ds.open();
    db::Dataset outro(QStringLiteral("qryOutro"));
    outro.setConnection(empresa.get());
    outro.setSql(QStringLiteral("select Codigo from Cliente where Codigo = 1"));
    outro.open();
    auto fonte = std::make_unique<db::DataSource>(&ds);
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataSource(fonte.get());
    EXPECT_EQ(m.rowCount(), 3);
    fonte->setDataset(&outro);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.dataset(), &outro);
    // The source goes first: the model lets go of it.
    fonte.reset();
    EXPECT_EQ(m.dataset(), nullptr);
    EXPECT_EQ(m.rowCount(), 0);
    outro.close();
}

// A detail emptied where it stands at each new record of its master keeps its columns: its rows
// removed, no reset, the titles told again; a width that changed, and rows written meanwhile by
// another connection, are shown as always.
TEST_F(Grade, DetalheVazioEsvaziadoDeNovoMantemAsColunas)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE Pedido(Numero INTEGER PRIMARY KEY, Cliente INT, Valor MONEY);"
                                          "INSERT INTO Pedido VALUES (1, 1, 10), (2, 1, 20);"));
    db::Dataset mestre(QStringLiteral("qryMestre"));
    mestre.setConnection(empresa.get());
    mestre.setSql(QStringLiteral("select Codigo, Nome from Cliente order by Codigo"));
    db::DataSource fonteDoMestre(&mestre);
    db::Dataset pedidos(QStringLiteral("qryPedidos"));
    pedidos.setConnection(empresa.get());
    pedidos.setSql(QStringLiteral("select Numero, Valor from Pedido where Cliente = :Codigo order by Numero"));
    pedidos.setLockType(db::LockType::BatchOptimistic);
    pedidos.setNoRowsWithoutMasterKey(true);
    QString titulo = QStringLiteral("Valor");
    pedidos.afterOpen.set([&titulo](db::Dataset &d) { d.fieldByName(QStringLiteral("Valor")).setDisplayLabel(titulo); });
    mestre.open();
    pedidos.setMasterSource(&fonteDoMestre);
    pedidos.open();
    db::DataSource fonte(&pedidos);
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataSource(&fonte);
    ASSERT_EQ(m.rowCount(), 2);
    mestre.next();   // Bráulio: no orders
    ASSERT_EQ(m.rowCount(), 0);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy titulos(&m, &QAbstractItemModel::headerDataChanged);
    titulo = QStringLiteral("Total");
    mestre.append();
    ASSERT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GE(titulos.count(), 1);
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Total"));
    EXPECT_EQ(m.currentRow(), -1);
    // Ana's two orders go as rows removed, the columns kept
    mestre.cancel();
    mestre.first();
    ASSERT_EQ(m.rowCount(), 2);
    QSignalSpy removidas(&m, &QAbstractItemModel::rowsRemoved);
    const int antes = int(resets.count());
    mestre.append();
    EXPECT_EQ(resets.count(), antes);
    EXPECT_EQ(removidas.count(), 1);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.currentRow(), -1);
    mestre.cancel();
    mestre.next();
    ASSERT_EQ(m.rowCount(), 0);
    // a title long enough to widen its column: laid out again
    mestre.cancel();
    titulo = QStringLiteral("Valor total do pedido");
    const int largura = m.columnWidth(1);
    mestre.append();
    EXPECT_GE(resets.count(), 1);
    EXPECT_GT(m.columnWidth(1), largura);
    mestre.cancel();
    // an order of Bráulio's written by another connection: his rows are read
    auto outra = connect(QStringLiteral("Empresa"), QStringLiteral("Outra"));
    outra->executeNative(QStringLiteral("INSERT INTO Pedido VALUES (3, 2, 30);"));
    mestre.first();
    mestre.next();
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("3"));
}

// A source holding its controls (a window working unseen) holds its grids too: their rows stand
// as last read, tell the view nothing and stand for no record, and are read once the hold ends,
// rows another connection wrote meanwhile among them; a close meanwhile leaves no column on a
// field that is gone.
TEST_F(Grade, FonteQueSeguraOsControlesSoLeAsLinhasAoSoltar)
{
    empresa->executeNative(QStringLiteral("CREATE TABLE Pedido(Numero INTEGER PRIMARY KEY, Cliente INT, Valor MONEY);"
                                          "INSERT INTO Pedido VALUES (1, 1, 10), (2, 1, 20);"));
    db::Dataset mestre(QStringLiteral("qryMestre"));
    mestre.setConnection(empresa.get());
    mestre.setSql(QStringLiteral("select Codigo, Nome from Cliente order by Codigo"));
    db::DataSource fonteDoMestre(&mestre);
    db::Dataset pedidos(QStringLiteral("qryPedidos"));
    pedidos.setConnection(empresa.get());
    pedidos.setSql(QStringLiteral("select Numero, Valor from Pedido where Cliente = :Codigo order by Numero"));
    pedidos.setNoRowsWithoutMasterKey(true);
    mestre.open();
    pedidos.setMasterSource(&fonteDoMestre);
    pedidos.open();
    db::DataSource fonte(&pedidos);
    ui::DatasetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setDataSource(&fonte);
    ASSERT_EQ(m.rowCount(), 2);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy removidas(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy valores(&m, &QAbstractItemModel::dataChanged);

    fonte.holdListeners();
    mestre.append();   // a new record: its details emptied where they stand
    ASSERT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(linha(m, 1), (QStringList{QStringLiteral("2"), QStringLiteral("20")}));
    m.setCurrentRow(1);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(resets.count() + removidas.count() + valores.count(), 0);
    // back on Ana, whose orders another connection added to: read again (its close told)
    auto outra = connect(QStringLiteral("Empresa"), QStringLiteral("Outra"));
    outra->executeNative(QStringLiteral("INSERT INTO Pedido VALUES (4, 1, 40);"));
    mestre.cancel();
    ASSERT_EQ(pedidos.recordCount(), 3);
    EXPECT_EQ(m.rowCount(), 0);
    resets.clear();
    fonte.releaseListeners();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(linha(m, 2), (QStringList{QStringLiteral("4"), QStringLiteral("40")}));
    EXPECT_EQ(m.currentRow(), 0);
    // followed change by change again
    pedidos.next();
    EXPECT_EQ(m.currentRow(), 1);

    fonte.holdListeners();
    pedidos.close();
    EXPECT_EQ(m.columnCount(), 0);
    pedidos.open();
    EXPECT_EQ(m.columnCount(), 0);
    fonte.releaseListeners();
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.rowCount(), 3);
}

TEST_F(Grade, GradeSegueORegistroAtualEInformaOTitulo)
{
    ds.open();
    db::DataSource fonte(&ds);
    ui::DatasetGrid grade;
    grade.setDataSource(&fonte);
    grade.resize(600, 300);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    QStringList titulos;
    QObject::connect(&grade, &ui::DatasetGrid::titleClicked, [&](db::Field *f) { titulos << (f ? f->fieldName() : QString()); });
    QSignalSpy escolha(&grade, &ui::DatasetGrid::recordActivated);

    ds.last();
    EXPECT_EQ(grade.currentIndex().row(), 2);
    grade.selectRow(1);
    EXPECT_EQ(ds.recNo(), 2);

    const QHeaderView *cabecalho = grade.horizontalHeader();
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(cabecalho->sectionViewportPosition(1) + cabecalho->sectionSize(1) / 2, 5));
    EXPECT_EQ(titulos, QStringList{"Nome"});

    QTest::keyClick(&grade, Qt::Key_Return);
    EXPECT_EQ(escolha.count(), 1);

    grade.setUseDatasetFields(false);
    grade.setSelected({QStringLiteral("Nome\t20\tNome do~cliente\tF"), QStringLiteral("Codigo\t5\tCód.\tF")});
    EXPECT_EQ(grade.datasetModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome do\ncliente"));
    EXPECT_EQ(grade.fieldAtColumn(1)->fieldName(), QStringLiteral("Codigo"));
    EXPECT_EQ(grade.datasetModel()->columnWidth(0), 20);
}

}
