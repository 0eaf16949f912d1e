#pragma once
// "Fatura": the faturas of one side and, for the current one, its grouped documents ("Documentos
// faturados", with what was billed of each) and its billing documents ("Cobrança", with their
// situation by name). Kind 0 receivable, 1 payable.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace sf::faturas {
// The statements of a side: the fatura list, its origins and its billing documents (:FATURA).
QString SqlDasFaturas(bool receber, bool somenteComOrigens = false);
QString SqlDasOrigens(bool receber);
QString SqlDosDestinos(bool receber);
}

class TFaturaConsulta : public TConsultaTabela {
    Q_OBJECT
public:
    TFaturaConsulta(QWidget *dono, int tipo);
    ~TFaturaConsulta() override;

    void Inicializar() override;
    int Tipo() const { return tipo_; }
    // "Mostrar": the other family of tables.
    void DefinirTipo(int tipo);

    db::Dataset qryOrigem{QStringLiteral("qryOrigem")};
    db::Dataset qryDestino{QStringLiteral("qryDestino")};
    db::DataSource dtsOrigem, dtsDestino;
    ui::DatasetGrid *grdOrigem = nullptr, *grdDestino = nullptr;
    QLabel *lblSemOrigem = nullptr, *lblSemDestino = nullptr;
    QTabWidget *pgcDocs = nullptr;
    QRadioButton *rdbPagar = nullptr, *rdbReceber = nullptr;

protected:
    // The list only of faturas with an origin still marked (the deletion's).
    bool somenteComOrigens_ = false;

private:
    void Preparar();
    void MostrarGrades();
    int tipo_;
};

// "Faturas: Exclusão": the faturas whose origins are still marked; "Excluir" undoes the current
// one after its question.
class TExclusaoFaturas : public TFaturaConsulta {
    Q_OBJECT
public:
    TExclusaoFaturas(QWidget *dono, int tipo);
    void btnExcluirClick();
    QPushButton *btnExcluir = nullptr;
};
