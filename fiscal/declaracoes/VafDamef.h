#pragma once
// The figures of the DAMEF and of the VAF of a branch and period: entries and exits by nature
// for the own state, the other states and abroad, the stock at the start and the end, the VAF's
// exclusions and the interstate operations by state (GI), from a work table of the run's own.
#include "fiscal/declaracoes/Declaracoes.h"
#include "fiscal/declaracoes/TabelaDeTrabalho.h"

namespace fiscal {

// Ranges of a CFOP's last three digits.
struct TFaixaDeCFOP {
    int De, Ate;
    bool SemExterior = false;  // not for the imports' and exports' CFOPs
};

// A nature of the DAMEF: its name for entries and exits, its ranges for each.
struct TNaturezaDoDamef {
    const char *Entrada;
    const char *Saida;
    std::vector<TFaixaDeCFOP> Entradas;
    std::vector<TFaixaDeCFOP> Saidas;
};
const std::vector<TNaturezaDoDamef> &NaturezasDoDamef();
// The nature of a CFOP (its index in the table), or -1.
int NaturezaDoDamef(const QString &cfop, bool saida);

// An exclusion of the VAF: its name, the amount it takes and the CFOPs it takes it from.
enum class TValorDoVAF { ICMSRetido, IPI, OutrasICMS, Transporte, Zero, Valor, Suspensao, Outras };
struct TExclusaoDoVAF {
    const char *Natureza;
    TValorDoVAF Valor;
    std::vector<std::pair<int, int>> CFOPs;  // whole CFOPs; none for every row
};
const std::vector<TExclusaoDoVAF> &ExclusoesDoVAF();
// The entry and exit amounts a work-table row gives each exclusion.
std::vector<std::pair<double, double>> ExclusoesDaLinha(const TLinhaDoLivro &linha);

// The products' tax code's class of the stock page: "Tributados", "Isentos", "Outros",
// "Substituição", or empty.
QString ClasseDoEstoque(const QString &codicms);

class TRelatorioVafDamefVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRelatorioVafDamefVisualizacao(QWidget *dono = nullptr);
    ~TRelatorioVafDamefVisualizacao() override;
    TTabelaFiscalDeTrabalho Trabalho;
    db::Dataset Estoque{QStringLiteral("Estoque")};
    void Calcular() override;
};

class TRelatorioVafDamef : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TRelatorioVafDamef(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioVafDamef(std::unique_ptr<TSolicitante> solicitante = {});

}
