#pragma once
// The relations of a branch's entries and exits of a period: the documents of the fiscal books
// with their accounting value and ICMS columns, a line per CFOP and aliquot of an entry, a line
// per exit, in the order of issue or of the party's name.
#include "fiscal/declaracoes/Declaracoes.h"

class QRadioButton;

namespace fiscal {

// The grouped rows in a derived table ("s") with its "/*WHERE*/" and the order's "/*ORDEM*/".
QStringList ConsultaDaRelacao(bool saidas);
// The order that takes the marker's place: by issue or by name, then document and CFOP.
QString OrdemDaRelacao(bool porNome);

class TRelacaoFiscalVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    TRelacaoFiscalVisualizacao(QWidget *dono, bool saidas);
    void Calcular() override;

private:
    bool saidas_;
};

class TRelacaoFiscal : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    TRelacaoFiscal(QWidget *dono, bool saidas, std::unique_ptr<TSolicitante> solicitante);
    QRadioButton *rbtEmissao = nullptr, *rbtNome = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override;
    QString DescricaoDaOrdem() override;

private:
    bool saidas_;
};

class TRelacaoDeEntradas : public TRelacaoFiscal {
    Q_OBJECT
public:
    explicit TRelacaoDeEntradas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TRelacaoFiscal(dono, false, std::move(solicitante))
    {
    }
};

class TRelacaoDeSaidas : public TRelacaoFiscal {
    Q_OBJECT
public:
    explicit TRelacaoDeSaidas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TRelacaoFiscal(dono, true, std::move(solicitante))
    {
    }
};

void AbrirRelacaoDeEntradas(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelacaoDeSaidas(std::unique_ptr<TSolicitante> solicitante = {});

}
