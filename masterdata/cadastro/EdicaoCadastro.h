#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"

#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDBCaixaMarcacao;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBListaDeValores;
class TGradeEdicao;
class TCadastroDocumentos;
class TCadastroTributos;
class TChavePixFornecedor;
class TMalaDiretaFuncionario;
class TReceitaFederal;

// "Cadastro: Edição": one registration of CADASTRO (general database) with the rows of its roles
// in the company database, all saved in one transaction over both. The classification text,
// the CLASSCAD rows, the role rows and the role tabs stay in step.
//
// The document checks, the tax and accounting rules, the PIX key, the gateway and the revenue
// page are classes of their own, made by the constructor over the controls and datasets here;
// the window's handlers call them.
class TEdicaoCadastro : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCadastro(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoCadastro() override;

    // Detail datasets, saved with the master (qryClassCad on the general database).
    db::Dataset qryClassCad{QStringLiteral("qryClassCad")};
    db::Dataset qryCliente{QStringLiteral("qryCliente")};
    db::Dataset qryFornecedor{QStringLiteral("qryFornecedor")};
    db::Dataset qryAutonomo{QStringLiteral("qryAutonomo")};
    db::Dataset qryAluno{QStringLiteral("qryAluno")};
    db::Dataset qryVendedor{QStringLiteral("qryVendedor")};
    db::Dataset qryMotorista{QStringLiteral("qryMotorista")};
    db::Dataset qryTransportadora{QStringLiteral("qryTransportadora")};
    db::Dataset qryFuncionario{QStringLiteral("qryFuncionario")};
    db::Dataset qryDesigner{QStringLiteral("qryDesigner")};
    db::Dataset qryContatos{QStringLiteral("qryContatos")};
    db::Dataset qryGrupcli{QStringLiteral("qryGrupcli")};
    db::Dataset qryGrupfor{QStringLiteral("qryGrupfor")};
    db::Dataset qryAlunosDaTurma{QStringLiteral("qryAlunosDaTurma")};
    db::Dataset qryFontesDeConhecimento{QStringLiteral("qryFontesDeConhecimento")};
    db::Dataset qryFormacaoAcademica{QStringLiteral("qryFormacaoAcademica")};
    db::Dataset qryFuncoes{QStringLiteral("qryFuncoes")};
    db::Dataset qrySituacaoDoAluno{QStringLiteral("qrySituacaoDoAluno")};
    db::DataSource dtsClassCad{&qryClassCad}, dtsCliente{&qryCliente}, dtsFornecedor{&qryFornecedor},
        dtsAutonomo{&qryAutonomo}, dtsAluno{&qryAluno}, dtsVendedor{&qryVendedor}, dtsMotorista{&qryMotorista},
        dtsTransportadora{&qryTransportadora}, dtsFuncionario{&qryFuncionario}, dtsDesigner{&qryDesigner},
        dtsContatos{&qryContatos}, dtsGrupcli{&qryGrupcli}, dtsGrupfor{&qryGrupfor},
        dtsAlunosDaTurma{&qryAlunosDaTurma}, dtsFontesDeConhecimento{&qryFontesDeConhecimento},
        dtsFormacaoAcademica{&qryFormacaoAcademica}, dtsFuncoes{&qryFuncoes}, dtsSituacaoDoAluno{&qrySituacaoDoAluno};

    // Read-only lookups.
    db::Dataset qryClasse{QStringLiteral("qryClasse")};
    db::Dataset qryCategoria{QStringLiteral("qryCategoria")};
    db::Dataset qryCentroCusto{QStringLiteral("qryCentroCusto")};
    db::Dataset qryDocument{QStringLiteral("qryDocument")};
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")};
    db::Dataset qryCnsCliente{QStringLiteral("qryCnsCliente")};
    db::Dataset qryCnsVendedor{QStringLiteral("qryCnsVendedor")};
    db::Dataset qryCnsVendedorPUD{QStringLiteral("qryCnsVendedorPUD")};
    db::Dataset qryCnsTransportadora{QStringLiteral("qryCnsTransportadora")};
    db::Dataset qryCnsEmpresa{QStringLiteral("qryCnsEmpresa")};
    db::Dataset qrySetor{QStringLiteral("qrySetor")};
    db::Dataset qrySegmento{QStringLiteral("qrySegmento")};
    db::Dataset qrySegmentoFornecedor{QStringLiteral("qrySegmentoFornecedor")};
    db::Dataset qryFuncao{QStringLiteral("qryFuncao")};
    db::Dataset qryTipref{QStringLiteral("qryTipref")};
    db::Dataset qryOperacao{QStringLiteral("qryOperacao")};
    db::Dataset qryCodfis{QStringLiteral("qryCodfis")};
    db::Dataset qryRegiao{QStringLiteral("qryRegiao")};
    db::Dataset qryConvenio{QStringLiteral("qryConvenio")};
    db::Dataset qryObservacao{QStringLiteral("qryObservacao")};
    db::Dataset qryDesctabHdr{QStringLiteral("qryDesctabHdr")};
    db::Dataset qryEstados{QStringLiteral("qryEstados")};
    db::Dataset qryPaises{QStringLiteral("qryPaises")};
    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    // The training tables behind the student's grids.
    db::Dataset qryTurma{QStringLiteral("qryTurma")}, qryFormaParticipacao{QStringLiteral("qryFormaParticipacao")},
        qryResponsabilidade{QStringLiteral("qryResponsabilidade")}, qryAtividade{QStringLiteral("qryAtividade")},
        qryFaixaFuncionarios{QStringLiteral("qryFaixaFuncionarios")}, qrySituacaoAtual{QStringLiteral("qrySituacaoAtual")},
        qryVinculo{QStringLiteral("qryVinculo")}, qryFonte{QStringLiteral("qryFonte")};

    // Pages.
    QTabWidget *pgcCadastro = nullptr, *pgcCliente = nullptr, *pgcFornecedor = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsCliente = nullptr, *tbsFornecedor = nullptr, *tbsAutonomo = nullptr,
            *tbsAluno = nullptr, *tbsVendedor = nullptr, *tbsMotorista = nullptr, *tbsTransportadora = nullptr,
            *tbsFuncionario = nullptr, *tbsDesigner = nullptr, *tbsObservacoes = nullptr;
    QWidget *tbsClientePrincipal = nullptr, *tbsClientePadroes = nullptr, *tbsClienteEntrega = nullptr,
            *tbsClienteCobranca = nullptr, *tbsClienteTributos = nullptr, *tbsClienteVendas = nullptr,
            *tbsClienteANP = nullptr;
    QWidget *tbsFornecedorPrincipal = nullptr, *tbsFornecedorTributos = nullptr, *tbsFornecedorCompras = nullptr,
            *tbsFornecedorQualidade = nullptr, *tbsFornecedorANP = nullptr;

    // "Principal".
    TDBChave *edtNumcad = nullptr;
    QRadioButton *rbtCNPJ = nullptr, *rbtCPF = nullptr;
    QLabel *lblCGCCPF = nullptr, *lblINSCEST = nullptr, *lblDATNASC = nullptr, *lblNOMECAD = nullptr;
    TDBEdicao *edtCGCCPF = nullptr, *edtINSCEST = nullptr, *edtInscricaoMunicipal = nullptr, *edtNOMECAD = nullptr,
              *edtIDENT = nullptr, *edtCEP = nullptr, *edtENDERECO = nullptr, *edtNUMERO = nullptr,
              *edtCOMPLEMENTO = nullptr, *edtBAIRRO = nullptr, *edtCELULAR = nullptr, *edtTELEFONE = nullptr,
              *edtFAX = nullptr, *edtEMAIL = nullptr, *edtPAGINAWEB = nullptr, *edtSuframa = nullptr;
    TDBDataHora *edtDATNASC = nullptr;
    TDBEdicaoPesquisa *edtESTADO = nullptr;
    TDBEdicaoPesquisa *edtCidade = nullptr, *edtPais = nullptr;
    QLabel *lblCategoria = nullptr, *lblCentroCusto = nullptr;
    TDBEdicao *edtCONTAEV = nullptr, *edtCONTACC = nullptr;
    TDBEdicaoPesquisa *cbxCONTAEV = nullptr, *cbxCONTACC = nullptr;
    TDBListaDeValores *edtTipoSimplesNacional = nullptr;
    TDBCaixaMarcacao *chkAssociacaoEsportiva = nullptr, *chkProdutorRuralCadastro = nullptr, *chkInativo = nullptr;
    QLineEdit *edtClassificacao = nullptr;
    QAction *actClassificacao = nullptr;
    QLabel *lblImportarReceitaFederal = nullptr;
    QPlainTextEdit *memOBSERVACAO = nullptr;

    // "Cliente".
    TDBEdicao *edtSIGLACLI = nullptr, *edtVendedorCliente = nullptr, *edtTransportadoraCliente = nullptr,
              *edtOperacaoCliente = nullptr, *edtCodigoFiscalCliente = nullptr, *edtRegiaoCliente = nullptr,
              *edtConvenio = nullptr, *edtResponsavel = nullptr, *edtDOCCOB = nullptr;
    TDBEdicaoPesquisa *cbxVendedorCliente = nullptr, *cbxTransportadoraCliente = nullptr, *cbxOperacaoCliente = nullptr,
                      *cbxCodigoFiscalCliente = nullptr, *cbxRegiaoCliente = nullptr, *cbxConvenio = nullptr,
                      *cbxResponsavel = nullptr, *cbxDOCCOB = nullptr;
    QComboBox *edtSegmento = nullptr, *cbxSetorContatoCliente = nullptr;
    TDBEdicaoPesquisa *edtCidadeent = nullptr, *edtCidadecob = nullptr;
    TDBEdicaoPesquisa *edtESTADOENT = nullptr, *edtESTADOCOB = nullptr;
    TDBCaixaMarcacao *chkSuspenso = nullptr, *cbxContabilizarProvisaoCliente = nullptr,
                     *chkClienteExcecaoAtraso = nullptr, *chkMostrarAtrasoNasVendas = nullptr;
    TDBEdicao *edtContabilizacaoCliente = nullptr, *edtContabilizacaoAdiantamentoCliente = nullptr;
    QLabel *lblContabilizacaoAdiantamentoCliente = nullptr;
    QPushButton *btnContabilizacaoCliente = nullptr, *btnContabilizacaoAdiantamentoCliente = nullptr;
    QLabel *lblPorcAbatCredito = nullptr, *lblDescontoPorGrupo = nullptr;
    TDBEdicao *edtPorcAbatCredito = nullptr;
    TGradeEdicao *wwgContatosCliente = nullptr, *wwgContatosFornecedor = nullptr, *grdGrupcli = nullptr,
                 *grdGrupfor = nullptr;
    QLabel *lblVerContatoCliente = nullptr, *lblVerContatoFornecedor = nullptr;
    // Client taxes.
    TDBListaDeValores *cbxCONTICMS = nullptr, *cbxAPLICACAO = nullptr, *cbxCSTIPI = nullptr, *cbxCSTPISCOFINS = nullptr;
    TDBCaixaMarcacao *chkClienteContribuinteIPI = nullptr, *cbxGerarDebitoPISCOFINS = nullptr,
                     *chkInformaGTINNFe = nullptr, *chkRetemISS = nullptr, *chkRetemTributosFederaisVenda = nullptr,
                     *chkRetentorPIS = nullptr, *chkRetentorCOFINS = nullptr, *chkRetentorCSLL = nullptr;
    TDBEdicao *edtObsNaoContribuinteIPI = nullptr;
    TDBEdicaoPesquisa *cbxObsNaoContribuinteIPI = nullptr;
    QWidget *pnlRetencoesCliente = nullptr;
    // Third-party billing (supplier tab "Qualidade") and its client lookup.
    QGroupBox *grpFaturamentoTerceirizado = nullptr;
    TDBEdicao *edtClienteFaturamento = nullptr;
    TDBEdicaoPesquisa *cbxClienteFaturamento = nullptr;

    // "Fornecedor".
    TDBEdicao *edtSIGLAFOR = nullptr, *edtContabilizacaoFornecedor = nullptr,
              *edtContabilizacaoAdiantamentoFornec = nullptr, *edtChavePIX = nullptr, *edtOperacaoPadrao = nullptr;
    QLabel *lblContabilizacaoAdiantamentoFornecedor = nullptr;
    QPushButton *btnContabilizacaoFornecedor = nullptr, *btnContabilizacaoAdiantamentoFornec = nullptr;
    QComboBox *edtSegmentoFornecedor = nullptr;
    TDBCaixaMarcacao *cbxContabilizarProvisaoFornecedor = nullptr, *chkNaoGerarCreditoPIS = nullptr,
                     *chkRetemPIS = nullptr, *chkRetemCOFINS = nullptr, *chkRetemCSLL = nullptr,
                     *chkOptanteSimplesNacional = nullptr, *chkFornecedorContribuinteIPI = nullptr,
                     *chkFornecedorCONTICMS = nullptr, *chkProdutorRuralFornecedor = nullptr,
                     *chkNotaEmitidaPelaPBH = nullptr, *chkETerceiro = nullptr, *chkOptanteCPRB = nullptr;
    TDBListaDeValores *cbxTipoChavePix = nullptr, *cbxPorte = nullptr, *cbxTIPOCONTA = nullptr,
                      *cbxFormaPagamento = nullptr;
    QGroupBox *grpANPFornecedor = nullptr;

    // "Autônomo", "Vendedor", "Motorista", "Transportadora", "Funcionário", "Designer", "Aluno".
    QComboBox *edtHabilitacao = nullptr;
    TDBEdicao *edtOutraHabilitacao = nullptr;
    QGroupBox *grpDecoradores = nullptr;
    QLabel *lblTelemarketing = nullptr, *lblVendedorPUD = nullptr, *lblFaixa = nullptr;
    TDBEdicao *edtTelemarketing = nullptr, *edtVendedorPUD = nullptr, *edtFaixa = nullptr, *edtEmpresaVendedor = nullptr;
    TDBEdicaoPesquisa *cbxTelemarketing = nullptr, *cbxVendedorPUD = nullptr, *cbxFaixa = nullptr,
                      *cbxEmpresaVendedor = nullptr;
    QWidget *pnlDecoradorVendedor = nullptr;
    TDBEdicao *edtReferencia3 = nullptr, *edtLocalEmissaoRG = nullptr;
    // The licence's city, offered from the cities already typed in the registrations.
    TDBEdicaoPesquisa *edtCidadeEmissaoCNH = nullptr;
    TDBEdicaoPesquisa *edtFuncao = nullptr;
    // the menu's, on edtFuncao
    QMenu *ppmOpcoesCampo = nullptr;
    QAction *opmNaoPermitirMaisOpcoes = nullptr, *opmEditarOpcoes = nullptr;
    TDBEdicaoPesquisa *cbxFilialFuncionario = nullptr;
    QGroupBox *grpMalaDireta = nullptr;
    TDBEdicao *edtIdMalaDireta = nullptr;
    // The token is a write-only secret: the gateway's class reads and stores it.
    QLineEdit *edtTokenMalaDireta = nullptr;
    QPushButton *btnqrCode = nullptr, *btnDesconectar = nullptr;
    QLabel *lblStatusMalaDireta = nullptr, *imgQrCode = nullptr;
    QWidget *imgConectado = nullptr;
    TDBEdicao *edtRoyalties = nullptr;
    TGradeEdicao *grdAlunosDaTurma = nullptr, *grdFontesDeConhecimento = nullptr, *grdFormacaoAcademica = nullptr,
                 *grdFuncoes = nullptr, *grdSituacaoDoAluno = nullptr;

    // The window's parts of their own. The document checks own the city lists (qryMunicipios,
    // qryBuscarMunicipio, qryCidade) and the look-ups by CEP and CNPJ.
    TCadastroDocumentos *Documentos = nullptr;
    std::unique_ptr<TChavePixFornecedor> Pix;
    std::unique_ptr<TCadastroTributos> Tributos;
    std::unique_ptr<TMalaDiretaFuncionario> MalaDireta;
    std::unique_ptr<TReceitaFederal> Receita;

    // The job-function list: closed and edited by an administrator only.
    TMenuOpcoesDoCampo MenuOpcoes{this, QStringLiteral("EdicaoCadastro"), QStringLiteral("TEdicaoCadastro")};

    // The role tabs by the upper-case class name the classification text gives.
    struct TPapel {
        const char *Nome;
        db::Dataset *DataSet;
        QWidget *Guia;
        bool Anexa;
    };
    std::vector<TPapel> Papeis() const;
    // The class names of a text, trimmed, without the empty ones.
    static QStringList PartesDaClassificacao(const QString &texto);
    bool PapelDeAlunoAtivo() const;
    bool GuiaVisivel(QWidget *guia) const;

    // Slots of the base.
    void AtualizarControles() override;
    bool RegistroModificado() override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposFalhaAoGravar() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;
    void LocalizarRegistro() override;
    void RestaurarMemorias() override;

    // Handlers.
    void FormCreate();
    void TabelaEdicaoAfterOpen(db::Dataset &d);
    void TabelaEdicaoBeforeEdit(db::Dataset &d);
    void TabelaEdicaoAfterScroll(db::Dataset &d);
    void qryClienteAfterOpen(db::Dataset &d);
    void qryFornecedorAfterOpen(db::Dataset &d);
    void qryFornecedorAfterScroll(db::Dataset &d);
    void qryClasseAfterOpen(db::Dataset &d);
    void qryClassCadAfterOpen(db::Dataset &d);
    void edtClassificacaoChange();
    void edtClassificacaoExit();
    void edtClassificacaoButtonClick();
    // The classes the registration holds, shown again in "Classificação" (Esc there gives up
    // a refused text).
    void MostrarClassificacao();
    QString TextoDaClassificacao();
    void pgcCadastroChange();
    void btnLocalizarClick();
    void wwgContatosClienteDblClick();
    void ppmOpcoesCampoPopup() { MenuOpcoes.ppmOpcoesCampoPopup(); }
    void opmNaoPermitirMaisOpcoesClick() { MenuOpcoes.opmNaoPermitirMaisOpcoesClick(); }
    void opmEditarOpcoesClick() { MenuOpcoes.opmEditarOpcoesClick(); }
    void MemoriaRestorePlacement();
    void edtHabilitacaoChange();
    void edtRoyaltiesChange();
    void chkClienteContribuinteIPIClick();
    void cbxGerarDebitoPISCOFINSClick();
    void chkRetemTributosFederaisVendaClick();
    void edtTipoSimplesNacionalExit();
    void cbxContabilizarProvisaoClienteClick();
    void cbxContabilizarProvisaoFornecedorClick();
    void edtContabilizacaoClienteButtonClick();
    void edtContabilizacaoFornecedorButtonClick();
    void edtContabilizacaoAdiantamentoClienteButtonClick();
    void edtContabilizacaoAdiantamentoFornecButtonClick();
    void cbxTipoChavePixChange();
    void cbxTipoChavePixExit();
    void edtChavePIXExit();
    void btnqrCodeClick();
    void btnDesconectarClick();
    void edtIdMalaDiretaChange();
    void edtTokenMalaDiretaChange();
    void lblImportarReceitaFederalClick();

    // The document checks and the PIX key attach their own field and control handlers (when
    // the master, the client or the supplier row opens, and at construction).
    void edtIdentEnter();
    void edtComboBoxChange(QComboBox *combo);

    // Dialog mode: the creator by name and the documents' editors.
    void ModoDialogo();

    // Opens registration `numero` modally for a document's editor; with OK and a combo, the
    // combo's look-up is read again and set on the number. "Registro não encontrado" when the
    // number is not a registration.
    static void EditarCadastroDoDocumento(int numero, TDBEdicaoPesquisa *combo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriarPartes();
    void ConstruirPrincipal();
    void ConstruirCliente();
    void ConstruirFornecedor();
    void ConstruirOutrosPapeis();
    void ConstruirAluno();
    void PrepararConsultas();
    void AbrirConsultas();
    void NovoCliente();
    void NovoFornecedor();
    void PreencherEnderecosDoCliente();

    bool AtualizarClassificacao = false;
    bool NovaFuncao = false;
    bool PrimeiraVisitaCliente = true;
};

void AbrirEdicaoCadastro(std::unique_ptr<TSolicitante> solicitante = {});
// The creator registered under "EdicaoCadastro": n >= 0 makes a dialog, n > 0 also loads n.
QWidget *CriarEdicaoCadastro(QObject *dono, const QVariant &parametro);
void RegistrarEdicaoCadastro();
