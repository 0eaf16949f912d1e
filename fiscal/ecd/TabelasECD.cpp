#include "fiscal/ecd/TabelasECD.h"

#include <cmath>

namespace fiscal::ecd {

TGerarDemonstrativoECD &GerarDemonstrativoECD()
{
    static TGerarDemonstrativoECD gancho;
    return gancho;
}

const std::vector<TQualificacaoECD> &QualificacoesECD(TGeracaoDoLivro geracao)
{
    static const std::vector<TQualificacaoECD> todas = {
        {203, "Diretor"},
        {204, "Conselheiro de Administração"},
        {205, "Administrador"},
        {206, "Administrador do Grupo"},
        {207, "Administrador de Sociedade Filiada"},
        {220, "Administrador Judicial – Pessoa Física"},
        {222, "Administrador Judicial – Pessoa Jurídica - Profissional Responsável"},
        {223, "Administrador Judicial/Gestor"},
        {226, "Gestor Judicial"},
        {309, "Procurador"},
        {312, "Inventariante"},
        {313, "Liquidante"},
        {315, "Interventor"},
        {801, "Empresário"},
        {910, "Contador Responsável Pelo Termo de Verificação para Fins de Substituição da ECD"},
        {920, "Auditor Independente Responsável pelo Termo de Verificação para Fins de Substituição da ECD"},
        {999, "Outros"},
    };
    static const std::vector<TQualificacaoECD> de2013 = [] {
        std::vector<TQualificacaoECD> l;
        for (const TQualificacaoECD &q : todas)
            if (q.Tipo != 910 && q.Tipo != 920)
                l.push_back(q);
        return l;
    }();
    return geracao != TGeracaoDoLivro::De2014 ? de2013 : todas;
}

namespace {

QStringList Lista(std::initializer_list<const char *> itens)
{
    QStringList l;
    for (const char *i : itens)
        l << QString::fromUtf8(i);
    return l;
}

}

const QStringList &ItensDaFinalidade()
{
    static const QStringList l = Lista({"0 - Original", "1 - Substituta com NIRE ", "2 - Substituta sem NIRE ", "3 - Substituta com troca de NIRE"});
    return l;
}

const QStringList &ItensDaSituacaoInicio()
{
    static const QStringList l = Lista({"0 - Normal (Início no primeiro dia do ano)", "1 - Abertura",
                                        "2 - Resultante de cisão/fusão ou remanescente de cisão, ou realizou incorporação",
                                        "3 - Início de obrigatoriedade da entrega da ECD no curso do ano calendário",
                                        "4 - Resultante da Transferência de Sede"});
    return l;
}

const QStringList &ItensDoPorte()
{
    static const QStringList l = Lista({"0 - Empresa não é de grande porte", "1 - Empresa de grande porte"});
    return l;
}

const QStringList &ItensDaSituacaoEspecial()
{
    static const QStringList l =
        Lista({"   - Nenhuma situação especial", "0 - Abertura", "1 - Cisão", "2 - Fusão", "3 - Incorporação", "4 - Extinção"});
    return l;
}

const QStringList &ItensDaApuracao()
{
    static const QStringList l = Lista({"Anual", "Trimestral"});
    return l;
}

const QStringList &ItensDoTipoECD()
{
    static const QStringList l = Lista({"0 – ECD de empresa não participante de SCP como sócio ostensivo.",
                                        "1 – ECD de empresa participante de SCP como sócio ostensivo.", "2 – ECD da SCP."});
    return l;
}

QString CodigoDoItem(const QString &texto)
{
    return texto.isEmpty() || texto.at(0).isSpace() ? QString() : texto.left(1);
}

const QStringList &ChavesDasOpcoesECD(TGeracaoDoLivro geracao)
{
    static const QStringList de2014 = Lista({
        "edtDataInicial->Date", "edtDataFinal->Date", "edtArquivamento->Date", "edtEncerramento->Date", "edtValidade->Date",
        "edtContaCC->Text", "edtFinalidade->Text", "edtOrdem->Text", "edtNIRE->Text", "edtContabilista->Text", "edtCRC->Text",
        "edtResponsavel->Text", "edtTipo->Text", "edtNomedoArquivo->Text", "edtHash->Text", "edtNIREOriginal->Text", "edtUF->Text",
        "edtSequencial->Text", "edtSCP->Text", "edtTituloConfiguracao->Text", "edtNivel->Text",
        "cbxSituacao->Text", "cbxFinalidade->Text", "cbxSitInicio->Text", "cbxPorte->Text",
        "rdbApuracao->ItemIndex", "edtTipoECD->ItemIndex",
        "cbxBalanco->Text", "cbxDemonstrativo->Text", "cbxIndicador->Text",
    });
    static const QStringList de2013 = [] {
        QStringList l = de2014;
        for (const char *fora : {"edtSCP->Text", "edtTipoECD->ItemIndex", "edtNivel->Text", "cbxIndicador->Text"})
            l.removeAll(QString::fromLatin1(fora));
        l << QStringLiteral("edtAuditor->Text") << QStringLiteral("edtCVM->Text");
        return l;
    }();
    // the window of the years before 2013 keeps its own seventeen
    static const QStringList anterior = Lista({
        "edtDataInicial->Date", "edtDataFinal->Date", "edtContaCC->Text", "edtFinalidade->Text", "edtOrdem->Text",
        "edtArquivamento->Date", "edtNIRE->Text", "edtContabilista->Text", "edtCRC->Text", "edtResponsavel->Text", "edtTipo->Text",
        "edtNomedoArquivo->Text", "cbxSituacao->Text", "rdbApuracao->ItemIndex", "cbxBalanco->Text", "cbxDemonstrativo->Text",
        "edtTituloConfiguracao->Text",
    });
    if (geracao == TGeracaoDoLivro::Anterior)
        return anterior;
    return geracao == TGeracaoDoLivro::De2013 ? de2013 : de2014;
}

QString IdentificadorDasOpcoesECD(TGeracaoDoLivro geracao)
{
    if (geracao == TGeracaoDoLivro::Anterior)
        return QStringLiteral("ExportacaoECD");
    return geracao == TGeracaoDoLivro::De2013 ? QStringLiteral("ExportacaoECD2013") : QStringLiteral("ExportacaoECD2015");
}

QString CodigoDoLeiauteECD(const QDate &inicio)
{
    for (int ano = 2014; ano <= 2020; ++ano)
        if (inicio < QDate(ano, 1, 1))
            return QStringLiteral("%1.00").arg(ano - 2012);
    return QStringLiteral("9.00");
}

const QStringList &RegistrosDo9900ECD(TGeracaoDoLivro geracao)
{
    static const QStringList de2014 = Lista({"0000", "0001", "0007", "0035", "0990", "I001", "I010", "I030", "I050", "I051",
                                             "I052", "I053", "I100", "I150", "I155", "I200", "I250", "I350", "I355", "I990",
                                             "J001", "J005", "J100", "J150", "J900", "J930", "J990", "9001"});
    static const QStringList de2013 = [] {
        QStringList l = de2014;
        l.removeAll(QStringLiteral("0035"));
        l.removeAll(QStringLiteral("I053"));
        return l;
    }();
    return geracao != TGeracaoDoLivro::De2014 ? de2013 : de2014;
}

const QStringList &BlocosDoArquivoECD()
{
    static const QStringList l = Lista({"0", "I", "J", "9"});
    return l;
}

int NivelDaConta(const QString &conta, const QString &mascara)
{
    const QString c = conta.trimmed(), m = mascara.trimmed();
    int nivel = 1;
    qsizetype usados = 0;
    for (qsizetype i = 0; i < m.size() && usados < c.size(); ++i) {
        if (m.at(i).toUpper() == u'X')
            ++usados;
        else
            ++nivel;
    }
    return nivel;
}

QString VerificarOpcoesECD(const TOpcoesECD &o)
{
    const QDate limite(2013, 1, 1);
    const bool semDemonstrativo = o.GerarDemonstrativo && !GerarDemonstrativoECD();
    const QString recusaDoDemonstrativo = QString::fromUtf8("O demonstrativo de resultados ainda não faz parte do programa");
    if (o.Geracao == TGeracaoDoLivro::Anterior) {
        // a date not given is not checked against the limit: the next check names it
        if ((o.DataIni.isValid() && o.DataIni >= limite) || (o.DataFim.isValid() && o.DataFim >= limite))
            return QString::fromUtf8("Data inicial e data final devem ser anteriores a 01/01/2013.");
        if (!o.DataIni.isValid() || !o.DataFim.isValid() || o.Arquivo.trimmed().isEmpty())
            return QString::fromUtf8("Data inicial, data final e o nome do arquivo devem ser informados");
        if (!o.Arquivamento.isValid())
            return QString::fromUtf8("A data de arquivamento deve ser informada");
        // the statements' quarters are those of one calendar year
        if (o.Apuracao == 1 && (o.GerarBalanco || o.GerarDemonstrativo) &&
            (o.DataIni != QDate(o.DataIni.year(), 1, 1) || o.DataFim != QDate(o.DataIni.year(), 12, 31)))
            return QString::fromUtf8("A apuração trimestral pede o período de um ano inteiro, de 01/01 a 31/12.");
        return semDemonstrativo ? recusaDoDemonstrativo : QString();
    }
    if (o.Geracao == TGeracaoDoLivro::De2013) {
        if ((o.DataIni.isValid() && o.DataIni < limite) || (o.DataFim.isValid() && o.DataFim < limite))
            return QString::fromUtf8("Data inicial e data final devem ser posteriores a 01/01/2013.");
        if (!o.DataIni.isValid() || !o.DataFim.isValid() || o.Arquivo.trimmed().isEmpty())
            return QString::fromUtf8("Data inicial, data final e o nome do arquivo devem ser informados");
        return semDemonstrativo ? recusaDoDemonstrativo : QString();
    }
    if (!o.DataIni.isValid() || !o.DataFim.isValid())
        return QString::fromUtf8("Data inicial e data final devem ser informadas.");
    if (o.DataIni < limite || o.DataFim < limite)
        return QString::fromUtf8("Data inicial e data final devem ser posteriores a 01/01/2013.");
    if (o.Natureza.isEmpty())
        return QString::fromUtf8("É obrigatório informar a natureza do livro.");
    if (o.NIRE.isEmpty())
        return QString::fromUtf8("É obrigatório informar o NIRE.");
    if (!o.Arquivamento.isValid())
        return QString::fromUtf8("É obrigatório informar a data de arquivamento do livro.");
    if (!o.Encerramento.isValid())
        return QString::fromUtf8("É obrigatório informar a data de encerramento do exercício.");
    if (o.GerarBalanco && o.Nivel == 0)
        return QString::fromUtf8("O nível do balanço deve ser maior que zero.");
    if (o.GerarDemonstrativo && o.Modelo.trimmed().isEmpty())
        return QString::fromUtf8("Para gerar o demonstrativo é preciso escolher um modelo existente.");
    if (semDemonstrativo)
        return recusaDoDemonstrativo;
    if (o.Contabilista.isEmpty() || o.CRC.isEmpty() || o.UF.isEmpty() || o.Sequencial.isEmpty() || !o.Validade.isValid())
        return QString::fromUtf8("É obrigatório informar todos os dados do contabilista.");
    if (o.Responsavel.isEmpty() || o.Tipo.isEmpty())
        return QString::fromUtf8("É obrigatório informar o responsável legal e seu tipo.");
    if (o.TipoECD == u"2" && o.SCP.isEmpty())
        return QString::fromUtf8("É obrigatório informar uma SCP quando o tipo de ECD for 2 'ECD da SCP'.");
    if (o.Arquivo.isEmpty())
        return QString::fromUtf8("O caminho e nome do arquivo deve ser informado.");
    return {};
}

bool SomaDoMesDesbalanceada(double soma)
{
    return std::abs(soma) > 0.0000004;
}

}
