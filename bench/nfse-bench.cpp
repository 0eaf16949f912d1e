// A thousand national NFS-e DPS texts built from one service invoice's rows (the element tables
// walked, the items summed, every value escaped), and a thousand municipal RPS records written
// from one invoice's values (every field formatted and padded, the whole checked), each beside
// the same bytes written plainly.
#include "NFSENacional/rps/RegistroRPS.h"
#include "NFSENacional/xml/ConstrutorDPS.h"
#include "bench/Piso.h"
#include "tests/NFSENacional/xml/DocumentoDPSDeTeste.h"

namespace nfsebench {

// One pass of each benchmark makes this many texts or records, so a figure stands for the whole
// batch and not for one of them.
int quantidade() { return TamanhoDaBancada(1000, 3); }

// Built on the first call and then reused, so the passes measure the writing and not the making of
// the invoice.
const nfsenacional::DocumentoDPS &documento()
{
    static const nfsenacional::DocumentoDPS d = testnfse::NotaDeServico();
    return d;
}

void montar(benchmark::State &estado)
{
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            const nfsenacional::ResultadoDPS r = nfsenacional::MontarXmlDPS(documento());
            // Every result is checked, so a refused document ends the benchmark with its reason
            // instead of giving a figure for work that was not done.
            if (!r.Ok()) {
                estado.SkipWithError(r.Recusa.toStdString().c_str());
                return;
            }
            // The sizes are summed and handed to DoNotOptimize, so the compiler cannot drop the
            // texts as unused.
            bytes += r.Texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The finished text's pieces, each tag with what precedes it, appended in order as many times.
void piso(benchmark::State &estado)
{
    // Cuts the finished text at each '>'. For "<a>1</a>" followed by a line end the parts are
    // "<a", "1</a" and the line end. The last part, whatever follows the final '>', is removed,
    // and the loop writes the '>' signs and the line end back. Being static, the cutting is done
    // once, before the timed loop.
    static const QByteArrayList pedacos = [] {
        QByteArrayList l = nfsenacional::MontarXmlDPS(documento()).Texto.split('>');
        l.removeLast();
        return l;
    }();
    for (auto _ : estado) {
        qsizetype bytes = 0;
        for (int i = 0; i < quantidade(); ++i) {
            // A new string for each text, as the builder also returns a new one each time; reusing
            // the buffer would spare the floor its allocations.
            QByteArray texto;
            for (const QByteArray &x : pedacos) {
                texto += x;
                texto += '>';
            }
            texto += "\r\n";
            bytes += texto.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

const nfsenacional::ValoresRPS &valoresRPS()
{
    static const nfsenacional::ValoresRPS v = [] {
        nfsenacional::ValoresRPS x;
        // Sets one value by name. Assigning through the index means that a name given twice keeps
        // the later value.
        const auto d = [&x](const char *nome, const char *valor) { x[QString::fromUtf8(nome)] = QString::fromUtf8(valor); };
        d("Numero", "123");
        d("Serie", "1");
        d("DataEmissao", "2026-03-10T09:15:00");
        d("NaturezaOperacao", "1");
        d("OptanteSimplesNacional", "2");
        d("IncentivadorCultural", "2");
        for (const char *m : {"ValorServicos", "ValorLiquidoNfse"})
            d(m, "1500.75");
        for (const char *m : {"ValorDeducoes", "ValorPis", "ValorCofins", "ValorInss", "ValorIR", "ValorCsll", "DescontoIncondicionado",
                              "DescontoCondicionado"})
            d(m, "0.00");
        d("IssRetido", "1");
        // The tax agrees with the base and the rate below: 1500.00 at 2.0000 per cent is 30.00.
        // The withheld amount repeats it, so a change to one of these values calls for the others.
        d("ValorIss", "30.00");
        d("ValorIssRetido", "30.00");
        d("BaseCalculo", "1500.00");
        d("Aliquota", "2.0000");
        d("ItemListaServico", "0107");
        d("CodigoCnae", "6201501");
        d("Discriminacao", "Manutenção de sistemas|Suporte técnico|");
        d("CodigoMunicipioIncidencia", "3118601");
        d("CnpjPrestador", "11222333000181");
        d("InscricaoMunicipalPrestador", "1234567");
        d("CnpjTomador", "44555666000199");
        d("RazaosocialTomador", "Silva & Filhos <Serviços> Ltda");
        d("Endereco", "Rua dos Carijós");
        d("NumeroEndereco", "100");
        d("Bairro", "Centro");
        d("CodigoMunicipioTomador", "3118601");
        d("UF", "MG");
        d("CEP", "30120060");
        d("EmailTomador", "fiscal@silva.com.br");
        return x;
    }();
    return v;
}

void escreverRps(benchmark::State &estado)
{
    for (auto _ : estado) {
        qsizetype tamanho = 0;
        for (int i = 0; i < quantidade(); ++i) {
            const nfsenacional::ResultadoRPS r = nfsenacional::EscreverRegistroRPS(valoresRPS());
            // For a record the sign of refusal is an empty Registro, where the DPS result has
            // Ok().
            if (r.Registro.isEmpty()) {
                estado.SkipWithError(r.Recusa.toStdString().c_str());
                return;
            }
            tamanho += r.Registro.size();
        }
        benchmark::DoNotOptimize(tamanho);
    }
}

// The finished record's 48 fields, appended in order as many times.
void pisoRps(benchmark::State &estado)
{
    // The record is written once through the real writer and cut by its own field table, so the
    // floor follows a change of layout without being edited.
    static const QStringList campos = [] {
        const QString r = nfsenacional::EscreverRegistroRPS(valoresRPS()).Registro;
        QStringList l;
        // Inicio counts from 1 and mid() from 0, hence the subtraction. A field with Inicio 4 and
        // Largura 3 is read by mid(3, 3), the fourth to the sixth character.
        for (const nfsenacional::CampoRPS &c : nfsenacional::CamposDoRPS())
            l << r.mid(c.Inicio - 1, c.Largura);
        return l;
    }();
    for (auto _ : estado) {
        qsizetype tamanho = 0;
        for (int i = 0; i < quantidade(); ++i) {
            QString r;
            for (const QString &c : campos)
                r += c;
            tamanho += r.size();
        }
        benchmark::DoNotOptimize(tamanho);
    }
}

} // namespace nfsebench

// Each figure is registered with the floor that writes the same output, so the pairs have to stay
// matched.
void RegistrarBenchmarksDaNFSe()
{
    RegistrarComPiso("NFSe/MontarMilDPS", nfsebench::montar, nfsebench::piso);
    RegistrarComPiso("NFSe/EscreverMilRPS", nfsebench::escreverRps, nfsebench::pisoRps);
}
