#pragma once
// The generic accounting import: files of any layout, the layout a list of name=expression lines
// over the current line `Linha`. Every file of a folder that matches a mask is validated line by
// line by the database (VerificaDadosimportacaoCO) and, with no line refused, imported in one
// transaction, then moved into its folder's "Histórico".
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ctb {

// The identifier of the layout's text in Opções.
QString IdentificadorDoFormatoGenerico();

// The names a layout gives, and when each is read.
struct TNomeDoFormato {
    const char *nome, *quando;
};
const std::vector<TNomeDoFormato> &NomesDoFormatoGenerico();

struct TOcorrenciaDaImportacao {
    QString Mensagem, Arquivo;
    int Linha = 0;
    QString Data, Conta, Valor, CentroDeCusto, Lado, Historico;
};

struct TAcompanhamentoDaImportacao {
    std::function<void(const QString &)> Fase;
    std::function<void()> Avancar;
    std::function<bool()> Cancelado;
    // An expression's error, shown at once.
    std::function<void(const QString &)> ErroDaExpressao;
};

struct TResultadoDaImportacaoGenerica {
    int Lancamentos = 0, Erros = 0, Recusadas = 0;
    bool Cancelada = false;
    QString Resumo;
    QStringList Importados; // the files committed
    std::vector<TOcorrenciaDaImportacao> Ocorrencias;
};

// The run over folder + mask. Raises when an expression is missing or fails during validation.
TResultadoDaImportacaoGenerica ImportarContabilGenerica(const QString &pasta, const QString &mascara, const QStringList &formato,
                                                        bool umLancamentoPorLinha, const TAcompanhamentoDaImportacao &acompanhamento = {});

} // namespace ctb

// "Contábil: Importação Genérica": the folder, the mask and one entry per line or per file.
class TImportacaoContabilGenerica : public TJanela {
    Q_OBJECT
public:
    explicit TImportacaoContabilGenerica(QWidget *dono = nullptr);
    ~TImportacaoContabilGenerica() override;

    QLineEdit *edtPasta = nullptr, *edtMascara = nullptr;
    QCheckBox *cbxUmLancamentoPorLinha = nullptr;
    QLabel *lblEditar = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

    // The layout's text in the text-layout editor, saved to its Opções row (made when missing).
    void EditarFormato();
};

// "Importação de dados contábeis": the run and what went wrong.
class TImportacaoContabilGenericaEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TImportacaoContabilGenericaEvolucao(QWidget *dono = nullptr);
    QTreeWidget *lstLctos = nullptr;
    QLabel *lblImprimir = nullptr;
    // Lists what went wrong; "Imprimir" shows once the list has rows.
    void Listar(const std::vector<ctb::TOcorrenciaDaImportacao> &ocorrencias);
    void lblImprimirClick();
};

void ImportarContabilGenerica(const QString &pasta, const QString &mascara, const QStringList &formato, bool umLancamentoPorLinha);
void AbrirImportacaoContabilGenerica();
