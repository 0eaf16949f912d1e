#pragma once
// "Importação de NFe de Entrada": the NF-e of a typed access key fetched from the national
// distribution and imported as a payable, without the desk. The key is checked before any call;
// the recipient's acknowledgement goes out before the fetch, as the service asks, and is
// recorded on the branch's row of that key.
#include "Repositorio/forms/janela/Janela.h"
#include "dfe/distribuicao/DistribuicaoDFe.h"
#include "platform/settings/FormStorage.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class TSolicitante;

namespace dfe {

// The key's refusals before any call, its check digit as the company database's `DacMod11NFe`
// gives it for the first 43 characters (`VerificaDigito`); empty when the key is sound.
QString RecusaDaChaveNoBanco(db::Connection &empresa, const QString &chave);

// The full NF-e of a key: its XML, or empty with the service's lines in `mensagens`.
QByteArray BuscarXmlDaChave(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, const QString &chave,
                            const QDateTime &agora, QStringList &mensagens);

// The fetched XML written whole as the key (44 digits) followed by "-nfe.xml" in `pasta`, or in
// the branch's `DiretórioDFe` when it is empty; the file's path. Raises EErro, writing nothing,
// when neither folder is there.
QString SalvarXmlDaChave(db::Connection &empresa, const FilialDFe &filial, const QString &pasta, const QString &chave, const QByteArray &xml);

class TImportaXMLNFe1 : public TJanela {
    Q_OBJECT
public:
    TImportaXMLNFe1(QWidget *dono, const QString &filial = {}, const QString &chave = {}, std::unique_ptr<TSolicitante> solicitante = {});

    void btnBuscarClick();
    void edtFilialChange();
    void rdbTipoClick();
    void lblCertificadoClick();
    void cbxSalvarXmlClick();
    void RestaurarMemorias() override;
    void GravarMemorias() override;

    QLineEdit *edtFilial = nullptr, *edtCertificado = nullptr, *edtChave = nullptr, *edtLocal = nullptr;
    QComboBox *cbxFilial = nullptr, *cbxLocal = nullptr, *edtAplicacao = nullptr;
    QLabel *lblCertificado = nullptr;
    // the fetch's result box, save option and folder, kept out of sight in this window
    QTextEdit *edtResultado = nullptr;
    QCheckBox *cbxSalvarXml = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QGroupBox *rdbTipo = nullptr;
    QButtonGroup *grpTipo = nullptr;
    QPushButton *btnBuscar = nullptr, *btnFechar = nullptr;
    settings::FormStorage MemoriaLocal;
};

void AbrirImportaXMLNFe1(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace dfe
