#include "Sf/QuitacaoNoEditor.h"

#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/LeituraDoDocumento_p.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

using namespace sf::leitura;

namespace sf {

QString CodigoDeBarrasDigitado(const QString &codigo)
{
    return codigo.trimmed().size() == 44 ? QStringLiteral("N") : QStringLiteral("S");
}

void edtCODBARRASExit(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    db::Field *digitado = CampoDe(m, QStringLiteral("CodBarraDigitado"));
    if (!digitado || !CampoDe(m, QStringLiteral("CODBARRAS")))
        return;
    const QString valor = CodigoDeBarrasDigitado(Texto(m, "CODBARRAS"));
    if (digitado->asString() == valor)
        return;
    if (!m.isEditing())
        m.edit();
    digitado->setValue(valor);
}

CorDaParcela CorDaSituacao(const QString &situacao)
{
    const QString s = situacao.trimmed().toUpper();
    if (s == u"Q")
        return {QColor(Qt::blue), {}, false};
    if (s == u"R")
        return {QColor(Qt::black), QColor(0xC0, 0xDC, 0xC0), true};
    return {};
}

void QuitarParcela(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const db::DatasetState estado = m.state();
    if (estado != db::DatasetState::Browse && estado != db::DatasetState::Edit)
        throw EErro(QStringLiteral("Para quitar uma parcela, o documento deve estar gravado"));
    e.AjustarTelaUmaVez();
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas || !parcelas->isActive() || parcelas->isEmpty())
        return;
    const int linha = parcelas->recNo();
    TChaveQuitacao chave;
    chave.Tabela = e.Receber() ? QStringLiteral("DOCRECVC") : QStringLiteral("DOCPAGVC");
    chave.Chave = Valor(*parcelas, "Id").toInt();
    TQuitacaoIndividual janela(nullptr, chave);
    if (!janela.FalhouCriacao && ui::runModal(&janela) == QDialog::Accepted) {
        parcelas->close();
        parcelas->open();
    }
    if (linha > 0 && linha <= parcelas->recordCount())
        parcelas->setRecNo(linha);
}

namespace {

class CliqueDoQuitar : public QObject {
public:
    CliqueDoQuitar(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease && editor_) {
            try {
                QuitarParcela(*editor_);
            } catch (const std::exception &x) {
                MostrarExcecaoNucleo(editor_, x, QStringLiteral("TEdicaoDocFinanceiro::itmQuitarClick"));
            }
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

void LigarQuitacaoDaParcela(TEdicaoDocFinanceiro &e)
{
    if (!e.lblQuitacaoParcela || e.lblQuitacaoParcela->property("QuitarLigado").toBool())
        return;
    e.lblQuitacaoParcela->setProperty("QuitarLigado", true);
    e.lblQuitacaoParcela->installEventFilter(new CliqueDoQuitar(e));
}

} // namespace sf
