#pragma once
// "Autorização de pagamento": the pending payables of a due-date period, one row per document
// or per invoice, ticked or unticked in the window and written on "Aplicar", all in one
// transaction through AutorizarPgto, each change logged in RegMov.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGradeEdicao;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sf {

// The columns whose values the operator saw, compared again before a mark is written.
inline const char *const ColunasVerificadas[] = {"Número do fornecedor", "Data de emissão", "Valor total", "Local",
                                                 "Conta", "Autorizador", "Autorizado"};

// A document's code, number and series as the list shows them: the code, a blank, the number
// right-aligned in 10, ten blanks, the series; without leading blanks.
QString ComporDocumento(const QString &codigo, const QVariant &numero, const QString &serie);

// One row of the list, as read.
struct TLinhaAutorizacaoPgto {
    int Numint = 0;
    int IdParcela = 0;   // 0 for the document's own row
    int Fatura = 0;      // 0 when none
    QMap<QString, QVariant> Colunas;  // by the list's column names
};

struct TFiltroAutorizacaoPgto {
    QDate De, Ate;
    QChar Autorizados = u'S';   // 'S', 'N' or 'T' (all)
    QString Categoria, CentroDeCusto;  // LIKE patterns, as typed
    double Limite = 0;
};

// The pending payables and instalments of the period, one row per document (its own row when
// that is pending, else its lowest instalment) or per invoice, ordered by document number,
// with the effective authorisation, kept to the operator's accounts and the choice.
std::vector<TLinhaAutorizacaoPgto> PesquisarAutorizacaoPgto(const TFiltroAutorizacaoPgto &filtro);

// The columns checked again, as text, of the row's document now, read on the company connection.
QMap<QString, QString> SituacaoAtualDoPgto(int numint);

// One change to write: the row as read and its new mark.
struct TMarcaDePgto {
    TLinhaAutorizacaoPgto Linha;
    QString Novo;
};

// Writes every change in one transaction on the company connection: an invoice's row refused,
// each document checked against what was read, its mark set through AutorizarPgto and the
// change logged; the first failure undoes them all.
void AplicarAutorizacoesPgto(const std::vector<TMarcaDePgto> &marcas);

} // namespace sf

class TMontarAutorizacaoPgto : public TJanela {
    Q_OBJECT
public:
    explicit TMontarAutorizacaoPgto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarAutorizacaoPgto() override;

    QDateEdit *edtDe = nullptr;
    QDateEdit *edtAte = nullptr;
    QRadioButton *rdgSim = nullptr;
    QRadioButton *rdgNao = nullptr;
    QRadioButton *rdgTodos = nullptr;
    QLineEdit *edtContaev = nullptr;
    QLineEdit *edtContacc = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QCheckBox *cbxTotalizar = nullptr;
    QComboBox *edtTipoTotal = nullptr;
    QLineEdit *edtNaoAutorizado = nullptr;
    QLineEdit *edtAutorizado = nullptr;
    QLineEdit *edtDiferenca = nullptr;
    TGradeEdicao *grdDocumentos = nullptr;
    ui::DatasetGrid *grdVinculados = nullptr;
    QCheckBox *cbxNaoMostrarVinculados = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnListarGrid = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset &Documentos() const { return *docpag_; }
    double Limite() const { return limite_; }

    void Pesquisar(const QString &ordem, bool silencioso);
    void btnPesquisarClick() { Pesquisar(ordem_, false); }
    void btnAplicarClick();
    void btnListarGridClick();
    void ppiMarcarClick() { MarcarSelecionados(QStringLiteral("S")); }
    void ppiDesmarcarClick() { MarcarSelecionados(QStringLiteral("N")); }

protected:
    void FormCloseQuery(bool &podeFechar) override;

private:
    void MarcarSelecionados(const QString &marca);
    void AbrirVinculados();
    double ValorDaLinha();
    void Totalizar();
    void MostrarTotais();
    void AutorizadoMudou();
    void LerOpcoes();
    void GravarOpcoes();
    std::unique_ptr<db::Dataset> docpag_, vinculados_;
    std::unique_ptr<db::DataSource> fonte_, fonteVinculados_;
    std::vector<sf::TLinhaAutorizacaoPgto> lidas_;
    double limite_ = 0;
    double autorizado_ = 0, naoAutorizado_ = 0, vinculado_ = 0;
    QString ordem_;
    bool carregando_ = false;
};

// Raises when the company does not use payment authorisation; otherwise shows the window.
void AbrirMontarAutorizacaoPgto(std::unique_ptr<TSolicitante> solicitante = {});
