#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QCheckBox;
class QLabel;
class QTabWidget;
class TCompiladorPascal;
class TDBCheckBox;
class TDBChave;
class TDBEdicao;
class TDBMemo;
class TwwDBComboBox;

// One characteristic of table Características. Saving checks its expressions against the
// tables it will live in and adds or changes its column in each of them, inside the save's
// transaction: the product opening in the item table of every document kind that uses it,
// the price opening in table Preço, the table opening in the given table.
class TEdicaoCaracteristicas : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCaracteristicas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void OcultarModo();
    void VerificarExpressoes(const QString &modo);
    void VerificarExpressoesDeTabela(const QString &prefixo);
    void VerificarValidacao(TCompiladorPascal &host, const QString &expressao);
    void VerificarMensagem(TCompiladorPascal &host, const QString &expressao);
    void VerificarPadrao(TCompiladorPascal &host, const QString &expressao);
    // The document kinds: mode column, item table and its statement without rows.
    struct TTipoDeDocumento {
        const char *coluna;
        const char *tabela;
        const char *consulta;
    };
    static const std::vector<TTipoDeDocumento> &TiposDeDocumento();

    bool ModoCampoDeTabela = false;
    bool ModoTabelaDePreco = false;
    QString IdTabela;

    db::Dataset qryRef{QStringLiteral("qryRef")};
    db::Dataset qryItem{QStringLiteral("qryItem")};

    QLabel *lblId = nullptr;
    TDBChave *edtId = nullptr;
    QLabel *lblNome = nullptr;
    TDBEdicao *edtNome = nullptr;
    TDBEdicao *edtTitulo = nullptr;
    TDBCheckBox *cbxCalcPreco = nullptr;
    TDBCheckBox *cbxComum = nullptr;
    TDBEdicao *edtOrdem = nullptr;
    TDBEdicao *edtOrdemExibicao = nullptr;
    QLabel *lblTipo = nullptr;
    TwwDBComboBox *edtTipo = nullptr;
    QLabel *lblTamanho = nullptr;
    TDBEdicao *edtTamanho = nullptr;
    QLabel *lblDecimais = nullptr;
    TDBEdicao *edtDecimais = nullptr;
    TDBEdicao *edtMascara = nullptr;
    QLabel *lblModo = nullptr;
    TwwDBComboBox *edtModo = nullptr;
    TDBEdicao *edtPadrao = nullptr;
    TDBEdicao *edtValidacao = nullptr;
    TDBCheckBox *cbxApenasAdvertencia = nullptr;
    TDBEdicao *edtMsgValidacao = nullptr;
    QTabWidget *pgcDetalhes = nullptr;
    QWidget *tabAgregarEm = nullptr;
    TDBMemo *edtDescricao = nullptr;
    TDBMemo *edtValoresAssumidos = nullptr;
    TDBMemo *edtConsulta = nullptr;
    // One per document kind, in the order of TiposDeDocumento.
    std::vector<TwwDBComboBox *> ModosDosDocumentos;

    // The master row of the expressions: the product with its extra data, or a table's.
    void PrepararQryRef(const QString &tabelaMestre);

    // The last save wrote the row.
    bool Gravou = false;

protected:
    void AoGravarRegistro() override;
    void AposIncluir() override { Gravou = true; }
    void AposAlterar() override { Gravou = true; }

private:
    void ReabrirConsultasDasExpressoes();
    void AcrescentarColuna();
};

void AbrirEdicaoCaracteristicas(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoCaracteristicasDePreco(std::unique_ptr<TSolicitante> solicitante = {});
// The table opening, modal, for a new column (empty name) or an existing one; true when the
// characteristic was saved with its column.
bool EditarCaracteristicaDeTabela(const QString &coluna, const QString &idTabela, const QString &tabelaMestre,
                                  const QString &tabela);
