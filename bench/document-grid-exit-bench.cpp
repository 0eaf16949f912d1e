// Leaving the item grid of a 200-item sale in the editor, beside the tax library's same steps
// over the same rows in memory: the ST of the expenses, the FCP, the general discount, the item
// tax totals, the document ICMS, the item total and CBS/IBS, each result applied to the rows.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ICMSDocumento.h"
#include "tributos/ImpostosDoDocumento.h"
#include "tributos/SaidaDaGrade.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace saidadagradebench {

using namespace bench_documento;

int itens()
{
    return TamanhoDaBancada(200, 5);
}

// The sale's company: a branch and its local in one state, a customer, the CFOP; made once on
// the figures' shared server (a second run finds them there).
void Empresa()
{
    for (const char *sql : {"insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')",
                            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')",
                            "insert into CLIENTE (CLIENTE, SIGLACLI, ContribuinteICMS) values (1, 'CONS', 'S')"})
        try {
            ModuloDados->EmpresaAdm.execute(QString::fromUtf8(sql));
        } catch (const std::exception &) {
        }
    for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Consumidor', 'SP')",
                            "insert into Estados (Estado, ICMS, ICMSI) values ('SP', 18, 18)",
                            "insert into CODFIS (CODFIS, DESCCOD, APLICACAO, DESTORIG) values ('5102', 'Venda', 'R', 'P')"})
        try {
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        } catch (const std::exception &) {
        }
}

// A new sale of `itens()` rows typed as a program fills them, its header in edit.
std::unique_ptr<TEdicaoDocFinanceiro> Venda()
{
    Empresa();
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    e->Interativo = false;
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    m.fieldByName(QStringLiteral("CLIENTE")).setValue(1);
    m.fieldByName(QStringLiteral("CODFIS")).setValue(QStringLiteral("5102"));
    m.fieldByName(QStringLiteral("FRETE")).setValue(150.0);
    db::Dataset &ds = *e->ItensDoDocumento();
    for (int i = 0; i < itens(); ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("NUMREF")).setValue(i + 1);
        ds.fieldByName(QStringLiteral("QTDE")).setValue(1.0 + i % 7);
        ds.fieldByName(QStringLiteral("VALOR")).setValue(10 + (i % 113) * 0.37);
        ds.fieldByName(QStringLiteral("DescontoItem")).setValue((i % 5) * 0.1);
        ds.fieldByName(QStringLiteral("CODICMS")).setValue(QStringLiteral("00"));
        ds.fieldByName(QStringLiteral("ALIQICMS")).setValue(18.0);
        ds.fieldByName(QStringLiteral("BASECALC")).setValue(10.0);
        ds.post();
    }
    e->CarregarUFsDoDocumento();
    return e;
}

void medida(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const auto e = Venda();
    for (auto _ : estado) {
        try {
            e->dbgDocfinitExit(nullptr);
        } catch (const std::exception &erro) {
            estado.SkipWithError(erro.what());
            break;
        }
    }
    benchmark::DoNotOptimize(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat());
}

// The library's steps over the rows read once from the same editor.
void piso(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const auto e = Venda();
    const tributos::Contexto ctx = e->ContextoDosTributos();
    const tributos::Cabecalho cabecalho = e->CabecalhoDosTributos();
    const std::vector<tributos::Item> linhas = sf::ItensDoConjunto(*e->ItensDoDocumento(), true);
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const tributos::TotaisDoDocumento totais = *e;
    for (auto _ : estado) {
        tributos::Cabecalho cab = cabecalho;
        std::vector<tributos::Item> itens = linhas;
        tributos::Aplicar(cab, tributos::ICMSSTDaSaidaDaGrade(ctx, cab, totais, nullptr, consultas));
        tributos::Aplicar(cab, tributos::FCPDaSaidaDaGrade(ctx, cab, totais));
        tributos::Aplicar(cab, tributos::DescontoGeralDosItens(cab, itens));
        tributos::TotaisDoDocumento t = totais;
        if (const auto r = tributos::CalcularImpostosItens(ctx, cab, itens, true)) {
            t = r->Totais;
            tributos::Aplicar(itens.back(), r->UltimoItem);
        }
        if (tributos::CalculaICMSDoDocumento(ctx, cab))
            tributos::Aplicar(cab, tributos::CalcularICMSDocumento(ctx, cab, t, {&itens, false}, consultas));
        tributos::Aplicar(cab, tributos::TotalDosItens(itens));
        tributos::Aplicar(cab, tributos::TotalizarIBSCBS(ctx, cab, itens));
        benchmark::DoNotOptimize(cab.TOTITENS);
    }
}

} // namespace saidadagradebench

void RegistrarBenchmarksDaSaidaDaGrade()
{
    using namespace saidadagradebench;
    RegistrarComPiso("Documento/SairDaGradeCom200Itens", medida, piso);
}
