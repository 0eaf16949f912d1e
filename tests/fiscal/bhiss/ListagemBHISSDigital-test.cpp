// The BH ISS Digital listing over a fixture: the services rendered and taken by side and by
// whether they go into the declaration, each group's sums, a rendered note without a model
// under "Não gera ISS Digital" still in its side's total, a taken service without its entry
// date by its issue date, a document of no value at rate 0, the other branch left out; the
// text file byte for byte.
#include "fiscal/bhiss/ListagemBHISSDigital.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"
#include "Repositorio/reports/Exportacao.h"

#include <QDateEdit>
#include <QLineEdit>

using testsupport::textos;

namespace {

class ListagemBHISSDigital : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, \"InscriçãoMunicipal\") values "
                                                               "(7, 'Cliente Sete', '0123456001'), (9, 'Prestador Nove', '0999888001'), "
                                                               "(6, 'Preposto Seis', null)"),
                                             false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Filial Dois')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01'), ('002', 'Outra', '02')",
                 // 30 declared, 31 without a model and of no value, 32 the other branch
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, Preposto, LOCAL, DATAEMI, CODDOC, NUMDOC, SERDOC, TOTITENS, DESPESAS, ModeloDES30, \"CidadeLocalDaPrestação\", \"EstadoLocalDaPrestação\") values "
                 "(30, 'Nota de serviço', 7, 6, '001', '2026-03-05 00:00:00', 'NFS', 10, 'A', 1000, 50, '01', 'Belo Horizonte', 'MG'), "
                 "(31, 'Venda e Serviço', 7, null, '001', '2026-03-31 20:00:00', 'NFS', 11, 'A', 0, 0, ' ', null, null), "
                 "(32, 'Nota de serviço', 7, null, '002', '2026-03-06 00:00:00', 'NFS', 12, 'A', 500, 10, '01', null, null)",
                 // 40 taken without its entry date, its ISS withheld by 41; 42 entered in April
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, DATENT, CODDOC, NUMDOC, SERDOC, TOTITENS, ModeloDES30, DespesaPag, VALOR) values "
                 "(40, 'Nota de serviço', 9, '001', '2026-03-20 00:00:00', null, 'NFS', 80, 'U', 200, '01', null, 200), "
                 "(41, 'ISS', 9, '001', '2026-03-20 00:00:00', null, 'ISS', 80, null, 4, null, 40, 4), "
                 "(42, 'RPA', 9, '001', '2026-03-28 00:00:00', '2026-04-02 00:00:00', 'RPA', 81, null, 300, '01', null, 300)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static void Marco(fiscal::TListagemBHISSDigital &j)
    {
        j.edtDataIni->setDate(QDate(2026, 3, 1));
        j.edtDataFim->setDate(QDate(2026, 3, 31));
        j.edtFilial->setText(QStringLiteral("01"));
    }
};

TEST_F(ListagemBHISSDigital, LadosGruposESomas)
{
    fiscal::TListagemBHISSDigital janela(nullptr);
    Marco(janela);
    EXPECT_EQ(janela.cbxFilial->currentText(), QStringLiteral("Matriz"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memTabela")), (QStringList{QString::fromUtf8("Contratação de serviço"), QString::fromUtf8("Venda de serviço")}));
    EXPECT_EQ(textos(r, QStringLiteral("memDES")),
              (QStringList{"Gera ISS Digital", "Gera ISS Digital", QString::fromUtf8("Não gera ISS Digital")}));
    EXPECT_EQ(textos(r, QStringLiteral("DetInterno")), (QStringList{"40", "30", "31"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetISS")), (QStringList{"4,00", "50,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetAliquota")), (QStringList{"2,00", "5,00", "0,00"})) << "no value: rate 0";
    EXPECT_EQ(textos(r, QStringLiteral("DetPreposto")), (QStringList{"", "Preposto Seis", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("TotalDESValor")), (QStringList{"200,00", "1.000,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("TotalTabelaISS")), (QStringList{"4,00", "50,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalTabela")),
              (QStringList{QString::fromUtf8("Total de Contratação de serviço"), QString::fromUtf8("Total de Venda de serviço")}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalDeRegistros")), QStringList{"Total de registros = 3"});
}

TEST_F(ListagemBHISSDigital, ArquivoTexto)
{
    fiscal::TListagemBHISSDigital janela(nullptr);
    Marco(janela);
    auto anterior = DefinirDialogoDeExportacao([&janela](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &,
                                                         TTipoExportacao) {
        return std::optional<TArquivoDeExportacao>({janela.edtExportacao->text(), TTipoExportacao::Texto});
    });
    CompararComOEsperado(janela, QStringLiteral("ListagemBHISSDigital.txt"));
    DefinirDialogoDeExportacao(anterior);
}

}
