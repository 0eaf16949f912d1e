// The values of a user's SQL report reach its statement typed by its parameter rows, on the
// company database's own RELGERParams.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/RelatorioSQL.h"
#include "support/ModuloConectado.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

namespace {

// Two datasets share the company connection: parametros reads the rows of report 7 and comando
// holds the statement that gets the values. A test inserts its rows with parametro() before
// abrirParametros(), because the rows are read when the dataset opens.
class RelatorioSQL : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral(
            "CREATE TABLE Frota(Placa VARCHAR(8) COLLATE PTBR_CI_AI, Situacao CHAR(1), Ano INT, Km FLOAT, Compra DATETIME);"
            "INSERT INTO Frota VALUES ('ABC1234', 'A', 2020, 1500.5, '2025-01-10 00:00:00'),"
            " ('XYZ9876', 'I', 2018, 98000, '2025-03-02 00:00:00'), ('ABD5555', 'A', 2022, 10, '2025-03-02 00:00:00');"
            "INSERT INTO RELGER (NUMERO, TITULO) VALUES (7, 'Frota');"));
        parametros.setConnection(&ModuloDados->Empresa);
        parametros.setSql(QStringLiteral("select * from RELGERParams where idRELGER=:NUMERO order by Ordem"));
        comando.setConnection(&ModuloDados->Empresa);
    }

    // Legenda and Nome get the same text. The three texts are replaced in a single arg call, so a
    // percent sign inside one of them is not taken for another marker.
    void parametro(int ordem, const char *nome, const char *tipo, const char *like = "N")
    {
        ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO RELGERParams (idRELGER, Ordem, Legenda, Nome, Tipo, [Like]) "
                                                "VALUES (7, %1, '%2', '%2', '%3', '%4')")
                                     .arg(ordem)
                                     .arg(QString::fromLatin1(nome), QString::fromLatin1(tipo), QString::fromLatin1(like)));
    }

    void abrirParametros()
    {
        parametros.close();
        parametros.paramByName(QStringLiteral("NUMERO")).setValue(7);
        parametros.open();
    }

    // Runs the statement with the given values and returns the plates in its order. The SQL is set
    // before the assignment because the values go to parameters the statement names; comando ends
    // closed and parametros stays open for the next case.
    QStringList placas(const QString &sql, const QString &valores)
    {
        comando.close();
        comando.setSql(sql);
        AtribuirParametrosDoRelger(comando, parametros, valores);
        comando.open();
        QStringList r;
        for (comando.first(); !comando.eof(); comando.next())
            r << comando.fieldByName(QStringLiteral("Placa")).asString();
        comando.close();
        return r;
    }

    db::Dataset parametros{QStringLiteral("qryRelgerParams")};
    db::Dataset comando{QStringLiteral("SQLQuery")};
};

TEST_F(RelatorioSQL, ValoresTipadosPelaLinhaDoParametro)
{
    // Only Placa carries the Like mark: its value BC is searched as %BC% and finds ABC1234, while
    // Situacao and Outro are compared whole.
    parametro(1, "Placa", "C", "S");
    parametro(2, "Situacao", "C");
    parametro(3, "Ano", "I");
    parametro(4, "Km", "N");
    parametro(5, "Compra", "D");
    parametro(6, "Outro", "X");
    abrirParametros();
    // Each condition passes when its parameter is NULL, so a case gives only the values it tests.
    // Each name is used twice, Ano once in lower case, and both uses have to receive the value.
    const QString sql = QStringLiteral("select Placa from Frota where (:Placa is null or Placa like :Placa)"
                                       " and (:Situacao is null or Situacao = :Situacao) and (:Ano is null or Ano >= :ano)"
                                       " and (:Km is null or Km < :Km) and (:Compra is null or Compra = :Compra)"
                                       " and (:Outro is null or Placa = :Outro) order by Placa");
    struct Caso {
        const char *valores;
        QStringList placas;
    };
    // A comma separates pairs, so a value containing one has its whole pair in quotes. 1.500,5 is
    // read as 1500.5, and since the test is Km < :Km, ABC1234 at exactly 1500.5 stays out; 1600
    // lets it in.
    const Caso casos[] = {
        {"", {"ABC1234", "ABD5555", "XYZ9876"}},                       // every value empty: NULL, never "%%"
        {"Placa=BC", {"ABC1234"}},                                      // Like: a fragment
        {"placa=AB,Situacao=A", {"ABC1234", "ABD5555"}},                // names without regard to case
        {"Situacao=I", {"XYZ9876"}},
        {"Ano=2020", {"ABC1234", "ABD5555"}},
        {"\"Km=1.500,5\"", {"ABD5555"}},                                 // the operator's own number format
        {"Km=1600", {"ABC1234", "ABD5555"}},
        {"Compra=02/03/2025", {"ABD5555", "XYZ9876"}},                  // one value for every use of the name
        {"Outro=XYZ9876", {"XYZ9876"}},                                  // any other letter is text
        {"\"Placa=D5\",Nada=1", {"ABD5555"}},                            // a pair no row names is ignored
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(placas(sql, QString::fromUtf8(c.valores)), c.placas) << c.valores;
    }

    comando.setSql(sql);
    // The parameters are examined without opening the statement. 02/03/2025 is day first, 2 March,
    // and Km becomes a Float although its text is the whole number 2.
    AtribuirParametrosDoRelger(comando, parametros, QStringLiteral("Compra=02/03/2025,Km=2,Ano=1"));
    EXPECT_EQ(comando.paramByName(QStringLiteral("Compra")).value().toDateTime(), QDateTime(QDate(2025, 3, 2), QTime(0, 0)));
    EXPECT_EQ(comando.paramByName(QStringLiteral("Km")).type(), db::FieldType::Float);
    EXPECT_EQ(comando.paramByName(QStringLiteral("Ano")).value().toLongLong(), 1);
}

TEST_F(RelatorioSQL, ValorQueNaoEhDoTipoDoParametroRecusadoComONome)
{
    parametro(1, "Ano", "I");
    parametro(2, "Compra", "D");
    abrirParametros();
    comando.setSql(QStringLiteral("select Placa from Frota where Ano = :Ano or Compra = :Compra"));
    // The message repeats the operator's text as typed. 2,5 is a number but no integer, and
    // 31/02/2025 has the form of a date but names a day that doesn't exist.
    for (const auto &[valores, mensagem] :
         {std::pair{"\"Ano=dois mil\"", "Valor inválido para o parâmetro 'Ano': dois mil"},
          std::pair{"\"Ano=2,5\"", "Valor inválido para o parâmetro 'Ano': 2,5"},
          std::pair{"Compra=31/02/2025", "Valor inválido para o parâmetro 'Compra': 31/02/2025"}}) {
        try {
            AtribuirParametrosDoRelger(comando, parametros, QString::fromUtf8(valores));
            ADD_FAILURE() << valores;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem().toStdString(), std::string(mensagem));
        }
    }
}

TEST_F(RelatorioSQL, LinhasQueNaoNomeiamParametroDoComandoSaoIgnoradas)
{
    parametro(1, "Fantasma", "I");
    parametro(2, "Ano", "I");
    abrirParametros();
    // Puts the cursor on the second row, away from where opening leaves it, so the last check can
    // tell that the position was kept.
    parametros.first();
    parametros.next();
    comando.setSql(QStringLiteral("select Placa from Frota where Ano >= :Ano and Situacao = :Situacao"));
    // A parameter that no row names keeps what the caller gave it.
    comando.paramByName(QStringLiteral("Situacao")).setValue(QStringLiteral("A"));
    // abc is no integer, yet nothing is raised: Fantasma names no parameter of the statement, so
    // its value is not converted. The count of 2 shows that no parameter was added for it.
    AtribuirParametrosDoRelger(comando, parametros, QStringLiteral("Fantasma=abc,Ano=2021"));
    EXPECT_EQ(comando.params().count(), 2);
    EXPECT_EQ(comando.paramByName(QStringLiteral("Situacao")).value().toString(), QStringLiteral("A"));
    comando.open();
    EXPECT_EQ(comando.fieldByName(QStringLiteral("Placa")).asString(), QStringLiteral("ABD5555"));
    EXPECT_EQ(comando.recordCount(), 1);
    // The parameter rows stay on the row they were on.
    EXPECT_EQ(parametros.recNo(), 2);
}

}
