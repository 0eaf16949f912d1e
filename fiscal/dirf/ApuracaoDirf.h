#pragma once
// "Relatório de apuração da DIRF": the months the DIRF from 2013 declares, per beneficiary and
// withholding code, with the income and the IRRF, INSS, CSLL, COFINS, joint and PIS withheld;
// a code outside the five lists of the statement is reported as income tax.
#include "fiscal/declaracoes/Declaracoes.h"
#include "fiscal/dirf/ArquivoDirf.h"

class QCheckBox;
class QLineEdit;

namespace fiscal::dirf {

// "IRRF", "COFINS", "PIS", "CSLL" or "TF" of a withholding code (compared as a number, so "0588"
// is 588), empty for a code in no list.
QString TipoDoCodigoDaDirf(const QString &codigo);

// One line of the report: a beneficiary's month under a code, in cents.
struct TLinhaDaApuracaoDirf {
    int Mes = 0;
    QString Codigo, Tipo, Nome, CgcCpf;
    qint64 Numcad = 0;
    std::int64_t Nominal = 0, INSS = 0, IRRF = 0, CSLL = 0, COFINS = 0, TF = 0, PIS = 0;
};
// The report's lines from the declared value records: each month above 0 of a code, the
// income of its "RTRT", the INSS of its "RTPO" (on the IRRF lines only) and the tax of its
// "RTIRF" in the kind's column (a code of no list as IRRF); ordered by name (or CNPJ/CPF), code
// and month.
std::vector<TLinhaDaApuracaoDirf> LinhasDaApuracaoDirf(const std::vector<TLinhaDaDirf> &registros, bool porDocumento);

// What the options window hands its data form.
struct TOpcoesDaApuracaoDirf {
    TOpcoesDaDirf Dirf;
    qint64 Beneficiario = 0;  // 0: all
    bool PorDocumento = false;
};

class TApuracaoDirfNovaVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TApuracaoDirfNovaVisualizacao(QWidget *dono = nullptr);
    TOpcoesDaApuracaoDirf Opcoes;
    db::Dataset PEmpresa{QStringLiteral("PEmpresa")};
    void Calcular() override;
};

class TApuracaoDirfNova : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TApuracaoDirfNova(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxConsolidar = nullptr;
    QLineEdit *edtCadastro = nullptr;
    QLineEdit *edtValorBase = nullptr;
    QCheckBox *cbxOrdenar = nullptr;

    // The options as typed; an erased branch without the consolidation box is refused.
    TOpcoesDaApuracaoDirf Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;

private:
    void AtualizarOrdem();
};

void AbrirApuracaoDirfNova(std::unique_ptr<TSolicitante> solicitante = {});

}
