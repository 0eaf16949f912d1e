#pragma once
// "Comprovante anual de retenção": the CSLL, COFINS and PIS/PASEP withheld from each supplier in
// a calendar year, one statement per supplier, a line per month of payment and code.
#include "fiscal/declaracoes/Declaracoes.h"

class QLineEdit;
class QPlainTextEdit;

namespace fiscal::federais {

QStringList ConsultaDoComprovanteAnual();
// "00.000.000/0000-00" for a CNPJ, "000.000.000-00" for anything shorter.
QString DocumentoPontuado(const QString &cgccpf);

class TComprovanteAnualDeRetencaoVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TComprovanteAnualDeRetencaoVisualizacao(QWidget *dono = nullptr);
    db::Dataset PEmpresa{QStringLiteral("PEmpresa")};
    void Calcular() override;
};

class TComprovanteAnualDeRetencao : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TComprovanteAnualDeRetencao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtAno = nullptr;
    QLineEdit *edtNome = nullptr;
    QPlainTextEdit *edtObservacoes = nullptr;
    // The year typed; anything but a whole number is refused.
    int Ano() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirComprovanteAnualDeRetencao(std::unique_ptr<TSolicitante> solicitante = {});

}
