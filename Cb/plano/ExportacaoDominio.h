#pragma once
// "Exportação para o sistema domínio": the service invoices taken from suppliers in a period, as
// the pipe-separated file the Domínio accounting system imports: per branch its line, per invoice
// its record 1000, its withheld taxes (1020) and its three municipal records (1040).
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QStringList>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ctb {

struct TOpcoesExportacaoDominio {
    QDate Inicio, Fim;
    bool SemNotasDaPBH = false;
};

// The invoice's number: the year of issue followed by zeros up to 15 characters when the number
// begins with that year and has 5 to 14 characters.
QString NumeroDoDocumentoDominio(const QVariant &numero, const QDate &emissao);
// An amount as the file writes it: two decimals after a comma; empty for none.
QString ValorDominio(const QVariant &valor);
// The withheld tax's codes: the tax code and the revenue code, empty for a type that is none.
struct TImpostoDominio {
    const char *tipo, *codigo, *receita;
};
const std::vector<TImpostoDominio> &ImpostosDominio();

// The file's lines in order; "Não há notas de contratação de serviço lançadas no período
// informado" when no invoice is in the period. `fase` is told each branch and invoice and
// answers false to stop (nothing is returned then, EAbort raised).
// `passos`, when given, hears once how many steps `fase` will be called for (a branch or an
// invoice each), before the first.
QStringList LinhasDaExportacaoDominio(const TOpcoesExportacaoDominio &opcoes, const std::function<bool(const QString &)> &fase = {},
                                      const std::function<void(int)> &passos = {});
// The lines in Windows-1252, each ended by CR LF, written under a temporary name and renamed
// over `arquivo` at the end.
void GravarArquivoDominio(const QString &arquivo, const QStringList &linhas);

} // namespace ctb

class TExportacaoDominio : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoDominio(QWidget *dono = nullptr);
    ~TExportacaoDominio() override;

    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QCheckBox *cbxNotasEmitidasPelaBH = nullptr;
    QPushButton *btnExportar = nullptr, *btnCancelar = nullptr;

    ctb::TOpcoesExportacaoDominio Opcoes() const;
};

// The dialog, then the export in its progress window.
void AbrirExportacaoDominio();
