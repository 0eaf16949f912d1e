// A report's routine reaches the master dataset of its data form, names it for the models and
// adds detail datasets, on the real host over a real company database.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/report/ReportDataset.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class DataSetsDoRelatorioNoScript : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Frente 1 has two stages and frente 2 has one, so the number of detail rows tells which
        // master row the detail dataset is following.
        Criar(QStringLiteral("CREATE TABLE Frente (idFrente INTEGER PRIMARY KEY, Nome VARCHAR(40));"
                             "CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY, fkFrente INT, Descricao VARCHAR(40));"
                             "INSERT INTO Frente VALUES (1, 'Ponte'), (2, 'Escola');"
                             "INSERT INTO EtapaExemplo VALUES (1, 1, 'Fundação'), (2, 1, 'Pilares'), (3, 2, 'Telhado');"));
    }

    // Runs `corpo` as the form's routine's AoAbrir: what it wrote, or its error.
    QString Executar(TVisualizacaoDeRelatorio &vsl, const QString &corpo)
    {
        // The routine is stored as row 1 each time, deleting the earlier one first, so a test can
        // call Executar repeatedly. The source goes in as a parameter because the Pascal text is
        // full of single quotes.
        db::Dataset gravar(QStringLiteral("gravar"));
        gravar.setConnection(&ModuloDados->Empresa);
        gravar.setSql(QStringLiteral("delete from PrgAgr where idPrgAgr = 1; insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, "
                                     "Status, Fonte, UsuarioFonte) values (1, 'Vsl', 'Pascal', 'Pascal', 'Ativo', :Fonte, 'admin')"));
        gravar.paramByName(QStringLiteral("Fonte"))
            .setValue(QStringLiteral("unit Vsl;\nprocedure AoAbrir(var Saida: string);\nvar D: TObject;\nbegin\n") +
                      corpo + QStringLiteral("\nend;\nend."));
        gravar.execSQL();
        auto *compilador = new TCompiladorPascal(&vsl);
        compilador->CarregarPrograma(1);
        compilador->AcrescentarEvento(QStringLiteral("AoAbrir"), QStringLiteral("\"Saida=var String\""), nullptr, {});
        // The event's arguments travel in this list by address, so what the routine assigns to
        // Saida comes back in saida[0]. A body that assigns nothing gives an empty string.
        QVariantList saida{QString()};
        try {
            compilador->Compilar();
            compilador->ExecutarEvento(QStringLiteral("AoAbrir"), &saida, false);
        } catch (const std::exception &e) {
            QString m = MensagemDaExcecao(e);
            // Cuts the message at each marker of where the error happened, so the expected texts
            // don't depend on positions in the source. For example "X (unit 'Vsl') (linha 5)" is
            // cut at " (unit '" and leaves "X".
            for (const char *lugar : {"\r\n\r\nArquivo", " (unit '", " (linha "}) {
                const qsizetype i = m.indexOf(QLatin1String(lugar));
                if (i >= 0)
                    m = m.left(i);
            }
            // The compiler is deleted on both ways out, so the next call on the same visualisation
            // starts with a new one.
            delete compilador;
            return m;
        }
        delete compilador;
        return saida[0].toString();
    }
};

TEST_F(DataSetsDoRelatorioNoScript, OMestreDaVisualizacaoEAchadoERenomeadoConformeAGeracao)
{
    TVisualizacaoDeRelatorio livre;
    // The scripts address the visualisation as Vsl and the error texts quote that name, so it has
    // to be set before Executar.
    livre.setObjectName(QStringLiteral("Vsl"));
    EXPECT_EQ(Executar(livre, QStringLiteral("Saida := Vsl.ObterDataSetMaster.Name;")), QStringLiteral("Campos"));
    // The plain visualisation can hand out its master but refuses to rename it; the FastReport 3
    // one below accepts the same call.
    EXPECT_EQ(Executar(livre, QStringLiteral("Vsl.RenomearDataSetMaster('Frentes');")),
              QStringLiteral("Erro no método 'RenomearDataSetMaster(String)' em 'Vsl': Este método não é válido para este tipo de "
                             "visualização"));
    EXPECT_EQ(Executar(livre, QStringLiteral("Vsl.RenomearDataSetMaster;")),
              QStringLiteral("Função/Método 'RenomearDataSetMaster(String)' tem 1 parâmetro(s) obrigatórios"));

    TVisualizacaoDeRelatorioFrp3 fast;
    fast.setObjectName(QStringLiteral("Vsl"));
    // An empty result means that no error came and that the body left Saida alone.
    EXPECT_EQ(Executar(fast, QStringLiteral("Vsl.RenomearDataSetMaster('Frentes');")), QString());
    ASSERT_TRUE(fast.Relatorio.findDataset(QStringLiteral("Frentes")));
    // Only the name in the report changes: the entry still wraps Campos, and the old name must be
    // gone in any case.
    EXPECT_EQ(fast.Relatorio.findDataset(QStringLiteral("Frentes"))->dbDataset(), &fast.Campos);
    EXPECT_FALSE(fast.Relatorio.datasetNames().contains(QStringLiteral("frpCampos"), Qt::CaseInsensitive));
    EXPECT_EQ(fast.QueryPrincipal(), &fast.Campos) << "the generated expressions still reach it";

    // With its entry removed from the report, the master can't be found any more, although Campos
    // itself still exists.
    fast.Relatorio.removeDataset(QStringLiteral("Frentes"));
    EXPECT_EQ(Executar(fast, QStringLiteral("D := Vsl.ObterDataSetMaster;")),
              QStringLiteral("Erro no método 'ObterDataSetMaster()' em 'Vsl': DataSet master não encontrado em 'Vsl'"));
}

TEST_F(DataSetsDoRelatorioNoScript, ODataSetFilhoSegueALinhaDoMestre)
{
    // The same script runs on both generations. They differ in the name the detail dataset gets in
    // the report: the plain one puts "frp" before it, the other uses the name as given.
    struct Caso {
        bool fast;
        const char *publicado;
    } casos[] = {{false, "frpEtapas"}, {true, "Etapas"}};
    for (const Caso &c : casos) {
        std::unique_ptr<TVisualizacaoDeRelatorio> vsl = c.fast ? std::make_unique<TVisualizacaoDeRelatorioFrp3>()
                                                               : std::make_unique<TVisualizacaoDeRelatorio>();
        vsl->setObjectName(QStringLiteral("Vsl"));
        vsl->Campos.setSql(QStringLiteral("select * from Frente order by idFrente"));
        vsl->Campos.open();
        // The dataset is created closed, which gives "Etapas|False". Opened on frente 1 it has 2
        // rows, and after Next on the master it has 1, without the script opening it again:
        // "Etapas|False|2|1".
        EXPECT_EQ(Executar(*vsl, QStringLiteral(R"(
  D := Vsl.CriarDataSetFilho(Vsl.ObterDataSetMaster, 'Etapas', 'select * from EtapaExemplo where fkFrente = :idFrente', 'idFrente=I');
  Saida := D.Name + '|' + BoolToStr(D.Active, True);
  D.Open;
  Saida := Saida + '|' + IntToStr(D.RecordCount);
  Vsl.ObterDataSetMaster.Next;
  Saida := Saida + '|' + IntToStr(D.RecordCount);)")),
                  QStringLiteral("Etapas|False|2|1"))
            << c.publicado;
        report::ReportDataset *publicado = vsl->Relatorio.findDataset(QString::fromUtf8(c.publicado));
        ASSERT_TRUE(publicado) << c.publicado;
        db::Dataset *filho = publicado->dbDataset();
        ASSERT_TRUE(filho);
        EXPECT_EQ(filho->lockType(), db::LockType::ReadOnly);
        // The 'idFrente=I' in the script's last argument is what makes this parameter an integer.
        EXPECT_EQ(filho->paramByName(QStringLiteral("idFrente")).type(), db::FieldType::Integer);
        EXPECT_TRUE(vsl->Consultas.contains(filho)) << "opened and closed with the report's own";

        // A second one of the name gets a name of its own.
        EXPECT_EQ(Executar(*vsl, QStringLiteral("Saida := Vsl.CriarDataSetFilho(nil, 'Etapas').Name;")), QStringLiteral("Etapas1"));
    }
}

} // namespace
